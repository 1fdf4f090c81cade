import type { ResultRecord } from '../../screen/types';
import { shortenPath } from './shortenPath';
import { resultTexts } from './texts';

export interface ResultCardProps {
  record: ResultRecord;
  disabled: boolean;
  onSave(record: ResultRecord): void;
  onDelete(id: string): void;
}

export function ResultCard({ record, disabled, onSave, onDelete }: ResultCardProps) {
  const ageLabel = `Age ${record.age}`;
  const pathTooltip = record.filePath || resultTexts.pathUnavailable;
  return (
    <div className="result-card result-card-premium">
      <div className="result-card-header">
        <div className="result-badge result-badge-static">{ageLabel}</div>
        <div className="result-card-meta">Generated image</div>
      </div>
      <img className="result-image" src={record.imageUrl} alt={ageLabel} />
      <div className="result-card-body">
        <div className="result-file-box">
          <div className="result-filename">{record.filename}</div>
          <div className="result-filepath" title={pathTooltip}>
            {shortenPath(record.filePath)}
          </div>
        </div>
        <div className="result-actions">
          <button
            type="button"
            className="download-btn result-action-btn"
            disabled={disabled}
            onClick={() => onSave(record)}
          >
            Save as...
          </button>
          <button
            type="button"
            className="download-btn result-action-btn result-delete-btn"
            disabled={disabled}
            onClick={() => onDelete(record.id)}
          >
            Delete
          </button>
        </div>
      </div>
    </div>
  );
}
