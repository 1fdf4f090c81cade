// The output ages worked out from the current age and the age mode.
export { outputAges } from './ages';
export { currentAgeFromField } from './currentAgeField';
export { ageModes } from './ageModes';
export { AgeFields, OutputAges } from './AgeFields';
export { initialAgesState, useAgesState, type AgesScreen, type AgesState } from './agesState';
