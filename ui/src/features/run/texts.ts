// Texts the generation run, Stop and Reset show in the status line, in alerts and on the console.
import { requestPauseMs } from '../../constants';

export const runTexts = {
  signInFirst: 'Please sign in first.',
  noCredits: 'No credits available.',
  addPhotoFirst: 'Add and crop a photo first.',
  noOutputAges: 'No valid output ages.',
  preparing: 'Preparing generation...',
  creditsExhausted: 'Generation stopped: credits exhausted.',
  creditsRequired: 'Credits required to continue.',
  errorStatus: 'Error during generation.',
  errorAlert: 'The backend is not responding correctly.',
  stopped: 'Generation stopped.',
  noImage: 'No image generated.',
  resetDone: 'Reset done.',
  waiting: (position: number, total: number) =>
    `Waiting ${requestPauseMs / 1000}s before image ${position}/${total}...`,
  processing: (position: number, total: number) => `Processing image ${position}/${total}...`,
  stoppedKept: (kept: number) => `Generation stopped. ${kept} image(s) kept.`,
  finished: (kept: number) => `Generation finished: ${kept} image(s).`,
  backendError: (age: number) => `Backend error for age ${age}`,
} as const;

export const runConsoleLabels = {
  ageApiError: 'AGE API ERROR:',
  generateError: 'HANDLE GENERATE ERROR:',
} as const;
