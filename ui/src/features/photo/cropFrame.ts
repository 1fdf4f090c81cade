// The crop frame's fixed ratio and the zoom slider's range.
export const cropAspect = 4 / 5;
export const zoomRange = { min: 1, max: 3, step: 0.01 } as const;
