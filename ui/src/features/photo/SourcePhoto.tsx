// The source photo field of the Configuration panel: the hidden file input behind the preview or the placeholder.
import type { PhotoScreen } from './photoState';
import type { PhotoOps } from './photoOps';

interface SourcePhotoProps {
  previewUrl: string;
  fileInputRef: PhotoScreen['refs']['fileInput'];
  photo: Pick<PhotoOps, 'onFileChosen'>;
}

export function SourcePhoto({ previewUrl, fileInputRef, photo }: SourcePhotoProps) {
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
