// The source photo: choosing it, the crop dialog and the cropped picture.
export { createPhotoOps, type PhotoOps } from './photoOps';
export { CropDialog } from './CropDialog';
export { loadImage } from './loadImage';
export { useObjectUrlRelease } from './useObjectUrlRelease';
export { SourcePhoto } from './SourcePhoto';
export { initialPhotoState, usePhotoState, type PhotoRefs, type PhotoScreen, type PhotoState } from './photoState';
