// The Configuration part of the left panel: photo, current age, age mode, output ages, summary, Generate and Reset.
import { currentAgeFromField } from '../features/ages/currentAgeField';
import { maxAge } from '../constants';
import type { PhotoOps } from '../features/photo/photoOps';
import type { RunOps } from '../features/run';
import type { AgeMode, Screen } from '../screen/types';
import { SummaryLine } from './SummaryLine';

interface ConfigurationPanelProps {
  screen: Screen;
  outputAges: number[];
  photo: Pick<PhotoOps, 'onFileChosen'>;
  run: Pick<RunOps, 'generateAgedImages' | 'resetAll'>;
}

const ageModes: ReadonlyArray<{ mode: AgeMode; caption: string }> = [
  { mode: 'automatic', caption: 'Automatic' },
  { mode: 'custom', caption: 'Custom' },
];

const ageSeparator = ' \u2022 ';

interface SourcePhotoProps {
  previewUrl: string;
  fileInputRef: Screen['refs']['fileInput'];
  photo: ConfigurationPanelProps['photo'];
}

function SourcePhoto({ previewUrl, fileInputRef, photo }: SourcePhotoProps) {
  return (
    <div className="field-group">
      <label className="label">Source photo</label>
      <input ref={fileInputRef} className="hidden-input" type="file" accept="image/*" onChange={photo.onFileChosen} />
      <button type="button" className="upload-box" onClick={() => fileInputRef.current?.click()}>
        {previewUrl ? (
          <img className="preview-image" src={previewUrl} alt="Preview" />
        ) : (
          <div className="upload-placeholder">
            <div className="upload-icon">{'\uff0b'}</div>
            <div>
              <strong>Add a photo</strong>
              <p>Crop and zoom before generation</p>
            </div>
          </div>
        )}
      </button>
    </div>
  );
}

function AgeFields({ screen }: Pick<ConfigurationPanelProps, 'screen'>) {
  const { state, set } = screen;
  return (
    <div className="field-row">
      <div className="field-group">
        <label className="label">Current age</label>
        <input
          className="input"
          type="number"
          min={0}
          max={maxAge}
          value={state.currentAge}
          onChange={(event) => set.setCurrentAge(currentAgeFromField(event.target.value))}
        />
      </div>
      <div className="field-group">
        <label className="label">Mode</label>
        <div className="segmented">
          {ageModes.map(({ mode, caption }) => (
            <button
              key={mode}
              type="button"
              className={state.ageMode === mode ? 'segmented-btn active' : 'segmented-btn'}
              onClick={() => set.setAgeMode(mode)}
            >
              {caption}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}

function OutputAges({ screen, outputAges }: Pick<ConfigurationPanelProps, 'screen' | 'outputAges'>) {
  const { state, set } = screen;
  return (
    <div className="field-group">
      <label className="label">Output ages</label>
      {state.ageMode === 'automatic' ? (
        <div className="readout-box readout-box-tall">
          {outputAges.length > 0 ? outputAges.join(ageSeparator) : 'No age available'}
        </div>
      ) : (
        <input
          className="input"
          type="text"
          value={state.customAgesText}
          placeholder="Example: 60 80 100"
          onChange={(event) => set.setCustomAgesText(event.target.value)}
        />
      )}
    </div>
  );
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

function RunButtons({ screen, outputAges, run }: Pick<ConfigurationPanelProps, 'screen' | 'outputAges' | 'run'>) {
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
