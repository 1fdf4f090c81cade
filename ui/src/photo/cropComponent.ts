// The crop component is a script of its own, fetched when the first photo is chosen rather than at start.
import { useEffect, useState } from 'react';
import type Cropper from 'react-easy-crop';

export type CropComponent = typeof Cropper;

let loaded: CropComponent | null = null;
let loading: Promise<CropComponent> | null = null;

/** Fetches the crop component once; later calls share the first fetch. */
export function loadCropComponent(): Promise<CropComponent> {
  loading ??= import('react-easy-crop').then(
    (module) => (loaded = module.default),
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/** The crop component, or null until its script has arrived. */
export function useCropComponent(): CropComponent | null {
  const [component, setComponent] = useState<CropComponent | null>(() => loaded);
  useEffect(() => {
    if (component) return;
    let current = true;
    loadCropComponent().then(
      (arrived) => current && setComponent(() => arrived),
      (error: unknown) => console.error('CROP COMPONENT LOAD ERROR:', error),
    );
    return () => {
      current = false;
    };
  }, [component]);
  return component;
}
