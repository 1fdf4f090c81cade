// The generated images: their cards, saving them one by one, into a folder or as a ZIP, deleting them.
export { createResultOps, type ResultOps } from './resultOps';
export { ResultsPanel } from './ResultsPanel';
