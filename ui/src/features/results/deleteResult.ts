import type { ResultsScreen } from './resultsState';
import { resultTexts } from './texts';

/** Removes one card from the list; no file and no service is touched. */
export function deleteResult({ state, set }: ResultsScreen, id: string): void {
  const remaining = state.results.filter((record) => record.id !== id).length;
  set.setResults((results) => results.filter((record) => record.id !== id));
  set.setStatusText(remaining > 0 ? resultTexts.deleted(remaining) : resultTexts.allDeleted);
}
