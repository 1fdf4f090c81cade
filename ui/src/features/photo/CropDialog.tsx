// The crop dialog: the picture under a fixed 4:5 frame, the zoom slider, Confirm and Cancel.
import { LazyCropper } from './cropComponent';
import { cropAspect, zoomRange } from './cropFrame';
import type { PhotoOps } from './photoOps';
import type { PhotoScreen } from './photoState';
import { useModalDialog } from '../../components/useModalDialog';

interface CropDialogProps {
  screen: PhotoScreen;
  photo: Pick<PhotoOps, 'onCropComplete' | 'confirmCrop' | 'cancelCrop'>;
}

export function CropDialog({ screen, photo }: CropDialogProps) {
  const { state, set } = screen;
  const shown = state.cropModalOpen && state.sourceUrl !== '';
  const dialog = useModalDialog(shown);
  if (!shown) return null;

  return (
    <div className="crop-modal-overlay">
      <div className="crop-modal-box" {...dialog.box}>
        <div className="crop-modal-header">
          <div className="crop-modal-title" {...dialog.title}>
            Crop the photo
          </div>
          <div className="crop-modal-subtitle">Move the face and adjust the zoom before generating.</div>
        </div>
        <div className="crop-canvas-wrap">
          <LazyCropper
            image={state.sourceUrl}
            crop={state.crop}
            zoom={state.zoom}
            aspect={cropAspect}
            objectFit="contain"
            cropShape="rect"
            showGrid={false}
            onCropChange={set.setCrop}
            onZoomChange={set.setZoom}
            onCropComplete={photo.onCropComplete}
          />
        </div>
        <div className="crop-zoom-block">
          <label className="crop-zoom-label" htmlFor="crop-zoom">
            Zoom
          </label>
          <input
            id="crop-zoom"
            className="crop-zoom-range"
            type="range"
            min={zoomRange.min}
            max={zoomRange.max}
            step={zoomRange.step}
            value={state.zoom}
            onChange={(event) => set.setZoom(Number(event.target.value))}
          />
        </div>
        <div className="crop-actions-grid">
          <button type="button" className="primary-btn action-btn" onClick={() => void photo.confirmCrop()}>
            Confirm crop
          </button>
          <button type="button" className="secondary-btn action-btn" onClick={photo.cancelCrop}>
            Cancel
          </button>
        </div>
      </div>
    </div>
  );
}
