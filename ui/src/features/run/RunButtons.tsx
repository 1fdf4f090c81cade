// Generate and Reset, under the Configuration panel's summary.
import type { RunScreen } from './runState';
import type { RunOps } from './runOps';

interface RunButtonsProps {
  screen: RunScreen;
  outputAges: number[];
  run: Pick<RunOps, 'generateAgedImages' | 'resetAll'>;
}

export function RunButtons({ screen, outputAges, run }: RunButtonsProps) {
  const { isGenerating, isSaving, croppedFile, user } = screen.state;
  const generateDisabled = isGenerating || isSaving || !croppedFile || outputAges.length === 0 || !user;
  return (
    <div className="button-row button-row-grid">
      <button
        type="button"
        className="primary-btn action-btn"
        disabled={generateDisabled}
        onClick={() => void run.generateAgedImages()}
      >
        {isGenerating ? 'Generating...' : 'Generate'}
      </button>
      <button
        type="button"
        className="secondary-btn action-btn"
        disabled={isGenerating || isSaving}
        onClick={run.resetAll}
      >
        Reset
      </button>
    </div>
  );
}
