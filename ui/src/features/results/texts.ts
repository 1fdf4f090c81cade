// Texts of the results panel and its exports: status line, alerts, console labels and dialogs.

export const resultTexts = {
  deleted: (remaining: number) => `Image deleted. ${remaining} image(s) remaining.`,
  allDeleted: 'All images have been deleted.',
  imageSaved: (path: string) => `Image saved: ${path}`,
  saveImageFailed: 'Unable to save image.',
  retrieveFailedStatus: (status: number) => `Unable to retrieve image (${status}).`,
  retrieveFailedName: (filename: string) => `Unable to retrieve image ${filename}.`,
  nothingToDownload: 'No images to download.',
  chooseFolder: 'Choose a folder to save all images...',
  saveCancelled: 'Save cancelled.',
  savingOne: (position: number, total: number, filename: string) => `Saving ${position}/${total}: ${filename}`,
  folderSaved: (total: number) => `${total} image(s) saved to the selected folder.`,
  saveAllFailed: 'Unable to save all images.',
  batchSaveError: 'Error during batch save.',
  creatingZip: 'Creating ZIP file...',
  addingToZip: (position: number, total: number, filename: string) => `Adding to ZIP ${position}/${total}: ${filename}`,
  zipCancelled: 'ZIP export cancelled.',
  zipSaved: (path: string) => `ZIP saved: ${path}`,
  zipFailed: 'Unable to create ZIP.',
  zipError: 'Error while creating ZIP.',
  pathUnavailable: 'Path unavailable',
} as const;

export const resultConsoleLabels = {
  save: 'SAVE ERROR:',
  saveAll: 'SAVE ALL ERROR:',
  saveZip: 'SAVE ZIP ERROR:',
} as const;

export const saveImageDialog = {
  title: 'Save image',
  filters: [{ name: 'PNG Image', extensions: ['png'] }],
};

export const folderDialog = {
  directory: true,
  multiple: false,
  title: 'Choose destination folder',
};

export const saveZipDialog = {
  title: 'Save ZIP file',
  defaultPath: 'orvanta-results.zip',
  filters: [{ name: 'ZIP', extensions: ['zip'] }],
};
