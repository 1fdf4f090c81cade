// The Live Demo and the timer that turns it.
export { LiveDemo } from './LiveDemo';
export { useDemoTimer } from './useDemoTimer';
export { initialDemoState, useDemoState, type DemoState } from './demoState';
