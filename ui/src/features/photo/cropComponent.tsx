// The crop component is a script of its own, fetched when the first photo is chosen rather than at start.
import { useEffect, useState, type ComponentProps, type JSX } from 'react';
import type Cropper from 'react-easy-crop';

// The props as a page passes them: those with a default may be left out.
type CropperProps = JSX.LibraryManagedAttributes<typeof Cropper, ComponentProps<typeof Cropper>>;

let ArrivedCropper: typeof Cropper | null = null;
let loading: Promise<void> | null = null;

/** Fetches the crop component once; later calls share the first fetch, or try again after a failed one. */
export function loadCropComponent(): Promise<void> {
  loading ??= import('react-easy-crop').then(
    (module) => {
      ArrivedCropper = module.default;
    },
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/** The crop component once its script has arrived; nothing until then. */
export function LazyCropper(props: CropperProps) {
  const [, setArrived] = useState(ArrivedCropper !== null);
  useEffect(() => {
    if (ArrivedCropper) return;
    let current = true;
    loadCropComponent().then(
      () => current && setArrived(true),
      (error: unknown) => console.error('CROP COMPONENT LOAD ERROR:', error),
    );
    return () => {
      current = false;
    };
  }, []);
  return ArrivedCropper ? <ArrivedCropper {...props} /> : null;
}
