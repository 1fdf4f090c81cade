// The generated images: their cards, saving them one by one, into a folder or as a ZIP, deleting them.
export { deleteResult } from './deleteResult';
export { saveAllToFolder } from './saveAllToFolder';
export { saveOneResult } from './saveOneResult';
export { saveResultsZip } from './saveResultsZip';
export { ResultsPanel } from './ResultsPanel';
export { initialResultsState, useResultsState, type ResultsScreen, type ResultsState } from './resultsState';
