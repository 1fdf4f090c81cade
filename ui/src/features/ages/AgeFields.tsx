// The age fields of the Configuration panel: the current age and the age mode, then the output ages.
import { maxAge } from '../../constants';
import type { AgesScreen } from './agesState';
import { ageModes } from './ageModes';
import { currentAgeFromField } from './currentAgeField';

const ageSeparator = ' \u2022 ';

export function AgeFields({ screen }: { screen: AgesScreen }) {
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

export function OutputAges({ screen, outputAges }: { screen: AgesScreen; outputAges: number[] }) {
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
