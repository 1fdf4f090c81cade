// The demo's part of the screen: the slide on view.
import { useSlice } from '../../screen/useSlice';

export interface DemoState {
  demoIndex: number;
}

export const initialDemoState: DemoState = { demoIndex: 0 };

export const useDemoState = () => useSlice(initialDemoState);
