export { createResultOps, type ResultOps } from './resultOps';
export { joinPath } from './joinPath';
export { shortenPath } from './shortenPath';
export { downloadImage, ImageDownloadError } from './downloadImage';
