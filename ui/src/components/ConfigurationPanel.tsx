// The Configuration part of the left panel: photo, current age, age mode, output ages, summary, Generate and Reset.
import { AgeFields, ageModes, OutputAges } from '../features/ages';
import { SourcePhoto, type PhotoOps } from '../features/photo';
import { RunButtons, type RunOps } from '../features/run';
import type { Screen } from '../screen/types';
import { SummaryLine } from './SummaryLine';

interface ConfigurationPanelProps {
  screen: Screen;
  outputAges: number[];
  photo: Pick<PhotoOps, 'onFileChosen'>;
  run: Pick<RunOps, 'generateAgedImages' | 'resetAll'>;
}

function Summary({ screen, outputAges }: Pick<ConfigurationPanelProps, 'screen' | 'outputAges'>) {
  const { state } = screen;
  const modeCaption = ageModes.find(({ mode }) => mode === state.ageMode)?.caption ?? '';
  return (
    <div className="field-group">
      <label className="label">Summary</label>
      <div className="summary-card summary-card-spacious">
        <SummaryLine label="Photo" value={state.croppedFile?.name ?? 'None'} />
        <SummaryLine label="Current age" value={state.currentAge} />
        <SummaryLine label="Mode" value={modeCaption} />
        <SummaryLine label="Output count" value={outputAges.length} />
        <SummaryLine label="Credits available" value={state.user?.credits ?? 0} />
      </div>
    </div>
  );
}

export function ConfigurationPanel({ screen, outputAges, photo, run }: ConfigurationPanelProps) {
  return (
    <>
      <div className="panel-header" style={{ marginTop: 18 }}>
        <h2>Configuration</h2>
        <p>Import a photo, crop it, then choose the current age and output ages.</p>
      </div>
      <SourcePhoto previewUrl={screen.state.previewUrl} fileInputRef={screen.refs.fileInput} photo={photo} />
      <AgeFields screen={screen} />
      <OutputAges screen={screen} outputAges={outputAges} />
      <Summary screen={screen} outputAges={outputAges} />
      <RunButtons screen={screen} outputAges={outputAges} run={run} />
    </>
  );
}
