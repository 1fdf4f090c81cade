// The Live Demo's pictures: page files, shown in this order.
export interface DemoPicture {
  src: string;
  label: string;
}

export const demoSlides: readonly DemoPicture[] = [
  { src: '/demo/before.png', label: 'Today' },
  { src: '/demo/age30.png', label: 'Age 30' },
  { src: '/demo/age60.png', label: 'Age 60' },
  { src: '/demo/age90.png', label: 'Age 90' },
];

// A thumbnail and the slide of the same age share one address.
export const demoThumbnails: readonly DemoPicture[] = demoSlides.slice(1);
