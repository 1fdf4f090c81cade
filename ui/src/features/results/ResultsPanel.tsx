import type { ResultRecord } from '../../screen/types';
import { ResultCard } from './ResultCard';

export interface ResultsPanelProps {
  results: ResultRecord[];
  isGenerating: boolean;
  isSaving: boolean;
  onSaveAllToFolder(): void;
  onSaveResultsZip(): void;
  onSaveOneResult(record: ResultRecord): void;
  onDeleteResult(id: string): void;
}

export function ResultsPanel(props: ResultsPanelProps) {
  const { results, isGenerating, isSaving } = props;
  const busy = isGenerating || isSaving;
  const hasResults = results.length > 0;
  return (
    <section className="panel right-panel">
      <div className="panel-header panel-header-split">
        <div>
          <h2>Results</h2>
          <p>Save images individually, in a folder, or as a ZIP.</p>
        </div>
        {hasResults && <div className="results-count-pill">{`${results.length} image(s)`}</div>}
      </div>

      {hasResults && (
        <div className="top-actions-grid">
          <button
            type="button"
            className="primary-btn top-action-btn"
            disabled={busy}
            onClick={() => props.onSaveAllToFolder()}
          >
            {isSaving ? 'Saving...' : 'Download folder'}
          </button>
          <button
            type="button"
            className="primary-btn top-action-btn"
            disabled={busy}
            onClick={() => props.onSaveResultsZip()}
          >
            {isSaving ? 'Creating ZIP...' : 'Download ZIP'}
          </button>
        </div>
      )}

      {hasResults ? (
        <div className="results-grid">
          {results.map((record) => (
            <ResultCard
              key={record.id}
              record={record}
              disabled={busy}
              onSave={props.onSaveOneResult}
              onDelete={props.onDeleteResult}
            />
          ))}
        </div>
      ) : (
        <div className="empty-state empty-state-boxed">
          <div className="empty-illustration">🧬</div>
          <h3>No results yet</h3>
          <p>Add a photo, crop it, then launch generation.</p>
        </div>
      )}
    </section>
  );
}
