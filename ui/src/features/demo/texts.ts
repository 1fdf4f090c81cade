// The Live Demo's own texts.
export const demoTexts = {
  kicker: 'Live Demo',
  title: 'See yourself aging in 3 seconds',
  lead: 'Instant preview. No credits used for this demo.',
} as const;
