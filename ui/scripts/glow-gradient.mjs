#!/usr/bin/env node
// Prints the colour stops of the two background glows: a disc of the glow's colour under a Gaussian blur of 90 pixels
// at 40 % opacity, worked out once, so that the page draws a radial gradient instead of blurring at every repaint.
//   node scripts/glow-gradient.mjs
const blurSigma = 90;
const opacity = 0.4;
const reach = 3 * blurSigma; // the blur's reach beyond the disc's edge
const stopEvery = 20;

const glows = [
  { name: 'glow-1', radius: 110, rgb: [109, 94, 252] },
  { name: 'glow-2', radius: 130, rgb: [0, 194, 255] },
];

/** How much of a blurred disc of `radius` covers the point `r` from its centre (0 to 1). */
function coverage(radius, r) {
  const rings = 400;
  const angles = 256;
  const twoSigmaSquared = 2 * blurSigma * blurSigma;
  let sum = 0;
  for (let i = 0; i < rings; i += 1) {
    const rho = ((i + 0.5) * radius) / rings;
    let ring = 0;
    for (let j = 0; j < angles; j += 1) {
      const angle = ((j + 0.5) * Math.PI) / angles;
      ring += Math.exp(-(r * r + rho * rho - 2 * r * rho * Math.cos(angle)) / twoSigmaSquared);
    }
    sum += rho * ring * (Math.PI / angles) * 2 * (radius / rings);
  }
  return sum / (Math.PI * twoSigmaSquared);
}

for (const { name, radius, rgb } of glows) {
  const end = radius + reach;
  const stops = [];
  for (let r = 0; r < end; r += stopEvery) {
    const alpha = (opacity * coverage(radius, r)).toFixed(4).replace(/0+$/, '');
    stops.push(`rgba(${rgb.join(', ')}, ${alpha}) ${r}px`);
  }
  stops.push(`rgba(${rgb.join(', ')}, 0) ${end}px`);
  console.log(`/* ${name}: ${reach}px of blur around the disc */\nradial-gradient(circle, ${stops.join(', ')});\n`);
}
