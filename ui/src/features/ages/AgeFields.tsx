// The age fields of the Configuration panel: the current age and the age mode, then the output ages.
import { useId } from 'react';
import { maxAge } from '../../constants';
import type { AgesScreen } from './agesState';
import { ageModes } from './ageModes';
import { currentAgeFromField } from './currentAgeField';

const ageSeparator = ' \u2022 ';

export function AgeFields({ screen }: { screen: AgesScreen }) {
  const { state, set } = screen;
  const ageFieldId = useId();
  const modeLabelId = useId();
  return (
    <div className="field-row">
      <div className="field-group">
        <label className="label" htmlFor={ageFieldId}>
          Current age
        </label>
        <input
          id={ageFieldId}
          className="input"
          type="number"
          min={0}
          max={maxAge}
          value={state.currentAge}
          onChange={(event) => set.setCurrentAge(currentAgeFromField(event.target.value))}
        />
      </div>
      <div className="field-group">
        <label className="label" id={modeLabelId}>
          Mode
        </label>
        <div className="segmented" role="group" aria-labelledby={modeLabelId}>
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
  const labelId = useId();
  const customFieldId = useId();
  const custom = state.ageMode === 'custom';
  // The label names the read-out ages in automatic mode and the typed ones in custom mode.
  return (
    <div className="field-group">
      <label className="label" id={labelId} htmlFor={custom ? customFieldId : undefined}>
        Output ages
      </label>
      {!custom ? (
        <div className="readout-box readout-box-tall" role="group" aria-labelledby={labelId}>
          {outputAges.length > 0 ? outputAges.join(ageSeparator) : 'No age available'}
        </div>
      ) : (
        <input
          id={customFieldId}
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
