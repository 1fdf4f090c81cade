// PLACEHOLDER written by the page-core helper: the demo owner replaces this file with the real slideshow.
export function LiveDemo({ demoIndex }: { demoIndex: number }) {
  return <div data-demo-index={demoIndex}>Live Demo</div>;
}
