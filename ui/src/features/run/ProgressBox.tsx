// The floating box of a busy run: count, percentage, bar and "Stop".
import { activeImageNumber, progressPercent } from './progress';
import type { Progress } from '../../screen/types';
import { aboveDialogs } from '../../components/useModalDialog';

interface ProgressBoxProps {
  progress: Progress;
  onStop(): void;
}

export function ProgressBox({ progress, onStop }: ProgressBoxProps) {
  const percent = progressPercent(progress);
  return (
    <div className="floating-progress-wrap" {...aboveDialogs}>
      <div className="floating-progress-box">
        <div className="floating-progress-head">
          <div className="floating-progress-title">Generation in progress</div>
          <div className="floating-progress-count">{`Image ${activeImageNumber(progress)} of ${progress.total}`}</div>
        </div>
        <div className="floating-progress-text">{`${percent}% done`}</div>
        <div className="floating-progress-bar">
          <div className="floating-progress-fill" style={{ width: `${percent}%` }} />
        </div>
        <div className="crop-actions-grid" style={{ marginTop: 14 }}>
          <button type="button" className="secondary-btn action-btn" onClick={onStop}>
            Stop
          </button>
        </div>
      </div>
    </div>
  );
}
