// Texts of the photo import and crop.
export const photoTexts = {
  cropPrompt: 'Crop the photo before launching generation.',
  cropped: 'Photo cropped and ready.',
  cropNotPossible: 'Cropping is not possible.',
  cropFailed: 'Unable to validate the crop.',
  cropErrorLabel: 'CROP ERROR:',
  canvasUnavailable: 'Canvas unavailable',
  blobCreationFailed: 'Blob creation failed',
} as const;

export const croppedFileName = 'cropped-portrait.png';
export const pngType = 'image/png';
