// An illustrated frontal portrait of one person, drawn as SVG, aged by one number.
// Drawing space: 768 x 1024 (3 : 4), the face centred on x = 384.

const width = 768;
const height = 1024;
const centre = width / 2;

/** How far each age has moved from today's face: 0 today, 1 at ninety. */
export const agingByAge = { 24: 0, 30: 0.1, 60: 0.62, 90: 1 };

const mix = (a, b, t) => a + (b - a) * t;
const mirrorX = (x) => width - x;

function hexToRgb(hex) {
  const value = parseInt(hex.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

/** A colour between the stops of a list, t from 0 to 1 across the whole list. */
function colourAlong(stops, t) {
  const span = Math.min(Math.max(t, 0), 1) * (stops.length - 1);
  const index = Math.min(Math.floor(span), stops.length - 2);
  const [a, b] = [hexToRgb(stops[index]), hexToRgb(stops[index + 1])];
  const rgb = a.map((channel, i) => Math.round(mix(channel, b[i], span - index)));
  return `#${rgb.map((channel) => channel.toString(16).padStart(2, '0')).join('')}`;
}

const fmt = (n) => Number(n.toFixed(1));

/** A path given for the left half, and its mirror image on the right. */
function bothSides(leftPath, attributes) {
  return `<path d="${leftPath}" ${attributes}/>
  <g transform="translate(${width} 0) scale(-1 1)"><path d="${leftPath}" ${attributes}/></g>`;
}

/** Every measure of the face that changes with age. */
function features(t) {
  return {
    hair: colourAlong(['#3a2416', '#3d2a1d', '#5a4a40', '#8e8882', '#c9c6c1', '#eeece8'], t),
    hairLight: colourAlong(['#6b4a32', '#6e4e36', '#857569', '#b5b0aa', '#e3e0dc', '#ffffff'], t),
    hairDark: colourAlong(['#1f130b', '#22150d', '#3a2e27', '#66615c', '#9f9b96', '#c9c6c1'], t),
    brow: colourAlong(['#2e1d12', '#33221a', '#5c5048', '#8a847f', '#bdb8b2', '#dcd8d3'], t),
    skin: colourAlong(['#f2c6a4', '#efc3a2', '#e9bea0', '#e3bb9f'], t),
    skinShade: colourAlong(['#d99b78', '#d59a7b', '#c99884', '#bf9585'], t),
    lip: colourAlong(['#c8626a', '#c4656b', '#b9757a', '#ad8080'], t),
    iris: colourAlong(['#4f7a96', '#4f7896', '#5d7a8e', '#6f8594'], t),
    line: t,
    chinY: mix(716, 728, t),
    jawX: mix(268, 262, t),
    jawY: mix(612, 632, t),
    jowl: mix(0, 16, t),
    noseTipY: mix(598, 608, t),
    mouthY: mix(656, 668, t),
    lipFullness: mix(1, 0.55, t),
    lidDroop: mix(0, 7, t),
    eyeOpen: mix(1, 0.82, t),
    browThickness: mix(11, 6, t),
    browY: mix(452, 460, t),
    hairlineY: mix(300, 318, t),
    hairVolume: mix(1, 0.88, t),
  };
}

function defs(f) {
  return `<defs>
  <radialGradient id="backdrop" cx="50%" cy="38%" r="75%">
    <stop offset="0" stop-color="#3c4f73"/><stop offset="0.55" stop-color="#1f2a45"/><stop offset="1" stop-color="#0d1324"/>
  </radialGradient>
  <radialGradient id="faceLight" cx="46%" cy="42%" r="62%">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="sweater" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2c6f7c"/><stop offset="1" stop-color="#173e4a"/>
  </linearGradient>
  <linearGradient id="hairSheen" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="${f.hairLight}" stop-opacity="0.9"/>
    <stop offset="0.5" stop-color="${f.hair}" stop-opacity="0"/>
    <stop offset="1" stop-color="${f.hairDark}" stop-opacity="0.6"/>
  </linearGradient>
  <filter id="blur4" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>
  <filter id="blur10" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="10"/></filter>
  <filter id="blur22" x="-40%" y="-40%" width="180%" height="180%"><feGaussianBlur stdDeviation="22"/></filter>
  <filter id="soft1" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="1.1"/></filter>
  <clipPath id="faceClip"><path d="${faceOutline(f)}"/></clipPath>
</defs>`;
}

function faceOutline(f) {
  const { chinY, jawX, jawY, jowl } = f;
  return `M ${centre} 286
    C 312 286 258 326 252 420
    C 247 480 250 560 ${fmt(jawX)} ${fmt(jawY)}
    C ${fmt(282 - jowl * 0.6)} ${fmt(668 + jowl)} ${fmt(330 - jowl * 0.3)} ${fmt(chinY - 4)} ${centre} ${fmt(chinY)}
    C ${fmt(mirrorX(330 - jowl * 0.3))} ${fmt(chinY - 4)} ${fmt(mirrorX(282 - jowl * 0.6))} ${fmt(668 + jowl)} ${fmt(mirrorX(jawX))} ${fmt(jawY)}
    C ${mirrorX(250)} 560 ${mirrorX(247)} 480 ${mirrorX(252)} 420
    C ${mirrorX(258)} 326 ${mirrorX(312)} 286 ${centre} 286 Z`;
}

function backdrop() {
  return `<rect width="${width}" height="${height}" fill="url(#backdrop)"/>
  <circle cx="610" cy="170" r="210" fill="#6d5efc" opacity="0.16" filter="url(#blur22)"/>
  <circle cx="140" cy="860" r="240" fill="#00c2ff" opacity="0.12" filter="url(#blur22)"/>`;
}

/** The outer edge of the hair on the left side, from the crown down to the curled-in tip of the bob. */
function hairOuterLeft(f) {
  const v = f.hairVolume;
  const x = (px) => fmt(centre - (centre - px) * v);
  const crown = fmt(196 + (1 - v) * 70);
  return {
    crown,
    x,
    path: `C ${x(286)} ${crown} ${x(206)} 250 ${x(190)} 370 C ${x(176)} 470 ${x(186)} 610 ${x(204)} 690 C ${x(212)} 734 ${x(236)} 764 ${x(266)} 766`,
  };
}

function hairBack(f) {
  const { crown, x } = hairOuterLeft(f);
  const m = (px) => fmt(mirrorX(centre - (centre - px) * f.hairVolume));
  return `<path d="M ${centre} ${crown} C ${x(286)} ${crown} ${x(206)} 250 ${x(190)} 370 C ${x(176)} 470 ${x(186)} 610 ${x(204)} 690
      C ${x(212)} 734 ${x(236)} 764 ${x(266)} 766 C 290 768 312 756 324 740 L 444 740 C 456 756 478 768 ${m(266)} 766
      C ${m(236)} 764 ${m(212)} 734 ${m(204)} 690 C ${m(186)} 610 ${m(176)} 470 ${m(190)} 370 C ${m(206)} 250 ${m(286)} ${crown} ${centre} ${crown} Z"
      fill="${f.hairDark}"/>
  <path d="M ${centre} ${fmt(crown + 30)} C ${x(300)} ${fmt(crown + 30)} ${x(236)} 280 ${x(224)} 380 C ${x(214)} 480 ${x(220)} 600 ${x(236)} 690"
    fill="none" stroke="${f.hair}" stroke-width="26" opacity="0.5" filter="url(#blur10)"/>`;
}

function torso() {
  return `<path d="M 40 1024 C 52 900 120 852 232 826 C 290 812 320 796 334 770 L 434 770
      C 448 796 478 812 536 826 C 648 852 716 900 728 1024 Z" fill="url(#sweater)"/>
  <path d="M 300 800 C 330 850 438 850 468 800" fill="none" stroke="#14333d" stroke-width="16" stroke-linecap="round" opacity="0.55"/>
  <path d="M 120 1024 C 140 940 170 900 220 870" fill="none" stroke="#0f2a33" stroke-width="10" opacity="0.35" filter="url(#blur4)"/>
  <path d="M 648 1024 C 628 940 598 900 548 870" fill="none" stroke="#0f2a33" stroke-width="10" opacity="0.35" filter="url(#blur4)"/>`;
}

function neck(f) {
  const lines =
    f.line > 0.4
      ? [0, 1, 2]
          .map(
            (
              i,
            ) => `<path d="M ${342 + i * 4} ${742 + i * 20} C 370 ${752 + i * 20} 398 ${752 + i * 20} ${426 - i * 4} ${742 + i * 20}"
        fill="none" stroke="${f.skinShade}" stroke-width="2.4" opacity="${fmt((f.line - 0.35) * 0.9)}" stroke-linecap="round"/>`,
          )
          .join('')
      : '';
  return `<path d="M 330 640 L 330 780 C 350 820 418 820 438 780 L 438 640 Z" fill="${f.skin}"/>
  <path d="M 330 690 C 360 ${fmt(f.chinY + 40)} 408 ${fmt(f.chinY + 40)} 438 690 L 438 640 L 330 640 Z" fill="${f.skinShade}" opacity="0.75" filter="url(#blur10)"/>
  ${lines}`;
}

function face(f) {
  return `<path d="${faceOutline(f)}" fill="${f.skin}"/>
  <g clip-path="url(#faceClip)">
    <path d="${faceOutline(f)}" fill="url(#faceLight)"/>
    <ellipse cx="250" cy="520" rx="40" ry="150" fill="${f.skinShade}" opacity="0.55" filter="url(#blur22)"/>
    <ellipse cx="518" cy="520" rx="40" ry="150" fill="${f.skinShade}" opacity="0.55" filter="url(#blur22)"/>
    <ellipse cx="${centre}" cy="${fmt(f.chinY + 6)}" rx="120" ry="26" fill="${f.skinShade}" opacity="0.5" filter="url(#blur10)"/>
    <ellipse cx="300" cy="585" rx="36" ry="22" fill="#e88f86" opacity="${fmt(mix(0.32, 0.16, f.line))}" filter="url(#blur10)"/>
    <ellipse cx="468" cy="585" rx="36" ry="22" fill="#e88f86" opacity="${fmt(mix(0.32, 0.16, f.line))}" filter="url(#blur10)"/>
    ${sag(f)}
  </g>`;
}

/** Soft shadows that grow under the cheeks and beside the chin as the face settles. */
function sag(f) {
  if (f.line < 0.3) return '';
  const a = fmt((f.line - 0.25) * 0.55);
  return `${bothSides(
    `M 282 ${fmt(f.jawY - 20)} C 296 ${fmt(f.jawY + 20)} 316 ${fmt(f.jawY + 50)} 336 ${fmt(f.chinY - 14)}`,
    `fill="none" stroke="${f.skinShade}" stroke-width="16" opacity="${a}" filter="url(#blur10)"`,
  )}
  ${bothSides('M 300 540 C 320 560 330 580 334 600', `fill="none" stroke="${f.skinShade}" stroke-width="14" opacity="${fmt(a * 0.6)}" filter="url(#blur10)"`)}`;
}

function ears(f) {
  return (
    bothSides('M 254 470 C 222 452 210 500 222 540 C 230 572 246 584 260 578 Z', `fill="${f.skinShade}"`) +
    bothSides(
      'M 250 490 C 232 486 230 520 238 544',
      `fill="none" stroke="#b9826a" stroke-width="4" opacity="0.6" stroke-linecap="round"`,
    )
  );
}

function eye(f, side) {
  const cx = side === 'left' ? 318 : mirrorX(318);
  const cy = 505;
  const dir = side === 'left' ? 1 : -1;
  const halfW = 38;
  const open = 17 * f.eyeOpen;
  const inner = cx + dir * halfW;
  const outer = cx - dir * halfW;
  const upperPeak = cy - open;
  const lowerDip = cy + open * 0.62;
  const almond = `M ${outer} ${cy + 2} C ${fmt(cx - dir * 20)} ${fmt(upperPeak)} ${fmt(cx + dir * 18)} ${fmt(upperPeak)} ${inner} ${cy}
    C ${fmt(cx + dir * 18)} ${fmt(lowerDip)} ${fmt(cx - dir * 20)} ${fmt(lowerDip)} ${outer} ${cy + 2} Z`;
  const lidFold = `M ${fmt(outer - dir * 4)} ${fmt(cy - 4 + f.lidDroop * 0.8)} C ${fmt(cx - dir * 22)} ${fmt(cy - 34 + f.lidDroop)}
    ${fmt(cx + dir * 18)} ${fmt(cy - 36 + f.lidDroop)} ${fmt(inner + dir * 2)} ${cy - 8}`;
  const clip = `eyeClip-${side}`;
  return `<clipPath id="${clip}"><path d="${almond}"/></clipPath>
  <ellipse cx="${cx}" cy="${cy - 8}" rx="56" ry="30" fill="${f.skinShade}" opacity="0.35" filter="url(#blur10)"/>
  <path d="${almond}" fill="#f7f3ef"/>
  <g clip-path="url(#${clip})">
    <circle cx="${cx + dir * 2}" cy="${cy}" r="15.5" fill="${f.iris}"/>
    <circle cx="${cx + dir * 2}" cy="${cy}" r="15.5" fill="none" stroke="#263b4a" stroke-width="2.2"/>
    <circle cx="${cx + dir * 2}" cy="${cy}" r="7" fill="#141a22"/>
    <circle cx="${cx + dir * 2 + 5}" cy="${cy - 6}" r="3.6" fill="#ffffff" opacity="0.9"/>
    <path d="M ${outer - 10} ${fmt(upperPeak - 6)} L ${inner + 10} ${fmt(upperPeak - 6)} L ${inner + 10} ${fmt(upperPeak + 6 + f.lidDroop)} L ${outer - 10} ${fmt(upperPeak + 6 + f.lidDroop)} Z"
      fill="${f.skinShade}" opacity="${fmt(mix(0.15, 0.7, f.line))}"/>
  </g>
  <path d="M ${outer} ${cy + 2} C ${fmt(cx - dir * 20)} ${fmt(upperPeak)} ${fmt(cx + dir * 18)} ${fmt(upperPeak)} ${inner} ${cy}"
    fill="none" stroke="#2a1b14" stroke-width="4.2" stroke-linecap="round"/>
  <path d="${lidFold}" fill="none" stroke="#a86f58" stroke-width="2.4" opacity="0.7" stroke-linecap="round"/>
  <path d="M ${fmt(outer + dir * 6)} ${fmt(lowerDip - 1)} C ${fmt(cx - dir * 10)} ${fmt(lowerDip + 4)} ${fmt(cx + dir * 14)} ${fmt(lowerDip + 3)} ${fmt(inner - dir * 4)} ${cy + 3}"
    fill="none" stroke="#a9725d" stroke-width="1.6" opacity="0.55"/>
  ${eyeAging(f, cx, cy, dir, outer, inner, lowerDip)}`;
}

/** Bags below the eye and crow's feet at its outer corner. */
function eyeAging(f, cx, cy, dir, outer, inner, lowerDip) {
  const a = f.line;
  if (a <= 0) return '';
  const bag = `M ${fmt(outer + dir * 4)} ${fmt(lowerDip + 8)} C ${fmt(cx - dir * 8)} ${fmt(lowerDip + 20 + a * 8)} ${fmt(cx + dir * 16)} ${fmt(lowerDip + 18 + a * 8)} ${fmt(inner - dir * 2)} ${fmt(cy + 12)}`;
  const crowsFeet = [-14, 0, 14].slice(0, a < 0.3 ? 1 : 3).map(
    (
      spread,
    ) => `M ${fmt(outer - dir * 6)} ${fmt(cy + spread * 0.4)} C ${fmt(outer - dir * 16)} ${fmt(cy + spread * 0.9)}
        ${fmt(outer - dir * 24)} ${fmt(cy + spread * 1.5)} ${fmt(outer - dir * (30 + a * 8))} ${fmt(cy + spread * 2)}`,
  );
  return `<path d="${bag}" fill="none" stroke="#9c6b58" stroke-width="${fmt(1.6 + a * 1.6)}" opacity="${fmt(0.06 + a * 0.64)}" stroke-linecap="round"/>
  ${
    a > 0.5
      ? `<path d="M ${fmt(outer + dir * 10)} ${fmt(lowerDip + 20)} C ${fmt(cx)} ${fmt(lowerDip + 34)} ${fmt(cx + dir * 18)} ${fmt(lowerDip + 30)} ${fmt(inner)} ${fmt(cy + 22)}"
    fill="none" stroke="#9c6b58" stroke-width="1.8" opacity="${fmt(a * 0.45)}" stroke-linecap="round"/>`
      : ''
  }
  ${crowsFeet.map((d) => `<path d="${d}" fill="none" stroke="#98654f" stroke-width="${fmt(1.4 + a * 1.2)}" opacity="${fmt(a * 0.72)}" stroke-linecap="round"/>`).join('')}`;
}

function brows(f) {
  const y = f.browY;
  const th = f.browThickness;
  const left = `M 270 ${fmt(y + 10)} C 290 ${fmt(y - 12)} 330 ${fmt(y - 18)} 360 ${fmt(y - 2)}
    C 352 ${fmt(y - 2 + th * 0.4)} 330 ${fmt(y - 18 + th)} 292 ${fmt(y - 6 + th)} C 282 ${fmt(y + th * 0.6)} 274 ${fmt(y + 8 + th * 0.5)} 270 ${fmt(y + 10)} Z`;
  return (
    bothSides(left, `fill="${f.brow}"`) +
    bothSides(
      `M 286 ${fmt(y)} C 310 ${fmt(y - 12)} 334 ${fmt(y - 12)} 352 ${fmt(y - 3)}`,
      `fill="none" stroke="${f.hairLight}" stroke-width="1.2" opacity="0.45" stroke-linecap="round"`,
    )
  );
}

function nose(f) {
  const tip = f.noseTipY;
  return `<path d="M 364 470 C 358 520 350 560 346 ${fmt(tip - 18)}" fill="none" stroke="${f.skinShade}" stroke-width="8" opacity="0.45" filter="url(#blur4)"/>
  <ellipse cx="${centre}" cy="${fmt(tip - 12)}" rx="20" ry="14" fill="#ffffff" opacity="0.18" filter="url(#blur4)"/>
  <path d="M 352 ${fmt(tip - 10)} C 338 ${fmt(tip - 4)} 340 ${fmt(tip + 12)} 358 ${fmt(tip + 10)} C 366 ${fmt(tip + 16)} 376 ${fmt(tip + 18)} ${centre} ${fmt(tip + 16)}
    C 392 ${fmt(tip + 18)} 402 ${fmt(tip + 16)} 410 ${fmt(tip + 10)} C 428 ${fmt(tip + 12)} 430 ${fmt(tip - 4)} 416 ${fmt(tip - 10)}"
    fill="none" stroke="#a8705a" stroke-width="3" stroke-linecap="round" opacity="0.85"/>
  ${bothSides(`M 360 ${fmt(tip + 6)} C 364 ${fmt(tip + 2)} 370 ${fmt(tip + 4)} 372 ${fmt(tip + 9)}`, `fill="none" stroke="#7d4d3d" stroke-width="3.4" stroke-linecap="round" opacity="0.8"`)}`;
}

function mouth(f) {
  const y = f.mouthY;
  const full = f.lipFullness;
  const corner = 336 + (1 - full) * 6;
  const upper = `M ${fmt(corner)} ${fmt(y)} C 350 ${fmt(y - 12 * full)} 368 ${fmt(y - 16 * full)} ${centre} ${fmt(y - 9 * full)}
    C 400 ${fmt(y - 16 * full)} 418 ${fmt(y - 12 * full)} ${fmt(mirrorX(corner))} ${fmt(y)}
    C 410 ${fmt(y + 2)} 396 ${fmt(y + 3)} ${centre} ${fmt(y + 3)} C 372 ${fmt(y + 3)} 358 ${fmt(y + 2)} ${fmt(corner)} ${fmt(y)} Z`;
  const lower = `M ${fmt(corner + 2)} ${fmt(y + 1)} C 354 ${fmt(y + 4)} 372 ${fmt(y + 5)} ${centre} ${fmt(y + 5)}
    C 396 ${fmt(y + 5)} 414 ${fmt(y + 4)} ${fmt(mirrorX(corner + 2))} ${fmt(y + 1)}
    C 420 ${fmt(y + 18 * full)} 400 ${fmt(y + 26 * full)} ${centre} ${fmt(y + 26 * full)}
    C 368 ${fmt(y + 26 * full)} 348 ${fmt(y + 18 * full)} ${fmt(corner + 2)} ${fmt(y + 1)} Z`;
  const droop = f.line * 5;
  return `<ellipse cx="${centre}" cy="${fmt(y + 34)}" rx="34" ry="10" fill="${f.skinShade}" opacity="0.4" filter="url(#blur4)"/>
  <path d="${upper}" fill="${f.lip}"/>
  <path d="${lower}" fill="${f.lip}"/>
  <ellipse cx="${centre + 6}" cy="${fmt(y + 13 * full)}" rx="12" ry="${fmt(3 * full + 1)}" fill="#ffffff" opacity="0.14" filter="url(#soft1)"/>
  <path d="M ${fmt(corner - 2)} ${fmt(y + droop * 0.3)} C 350 ${fmt(y + 4)} 368 ${fmt(y + 4)} ${centre} ${fmt(y + 3)}
    C 400 ${fmt(y + 4)} 418 ${fmt(y + 4)} ${fmt(mirrorX(corner - 2))} ${fmt(y + droop * 0.3)}" fill="none" stroke="#7a3a3a" stroke-width="2.6" stroke-linecap="round" opacity="0.8"/>
  ${bothSides(
    `M ${fmt(corner - 4)} ${fmt(y - 2)} C ${fmt(corner - 8)} ${fmt(y + 1)} ${fmt(corner - 8)} ${fmt(y + 4 + droop)} ${fmt(corner - 4)} ${fmt(y + 6 + droop)}`,
    `fill="none" stroke="#a06a58" stroke-width="2" stroke-linecap="round" opacity="0.55"`,
  )}`;
}

/** Forehead lines, folds from nose to mouth, lines below the mouth corners and above the lip. */
function lines(f) {
  const a = f.line;
  if (a <= 0) return '';
  const stroke = (width, opacity) =>
    `fill="none" stroke="#98644f" stroke-width="${fmt(width)}" opacity="${fmt(opacity)}" stroke-linecap="round"`;
  const foreheadCount = a < 0.3 ? 1 : a < 0.8 ? 3 : 4;
  const forehead = Array.from({ length: foreheadCount }, (_, i) => {
    const y = 402 - i * 17;
    const reach = 78 - i * 6;
    return `<path d="M ${centre - reach} ${y + 4} C ${centre - reach / 2} ${y - 5} ${centre + reach / 2} ${y - 5} ${centre + reach} ${y + 4}" ${stroke(1.5 + a * 1.2, a * 0.6)}/>`;
  }).join('');
  const tip = f.noseTipY;
  const y = f.mouthY;
  const folds = bothSides(
    `M 346 ${fmt(tip + 4)} C 326 ${fmt(tip + 24)} 318 ${fmt(y - 14)} ${fmt(326 - a * 4)} ${fmt(y + 14 + a * 10)}`,
    stroke(2 + a * 2.2, a * 0.62),
  );
  const foldShade = bothSides(
    `M 344 ${fmt(tip + 8)} C 324 ${fmt(tip + 28)} 316 ${fmt(y - 10)} ${fmt(322 - a * 4)} ${fmt(y + 16 + a * 10)}`,
    `fill="none" stroke="${f.skinShade}" stroke-width="10" opacity="${fmt(a * 0.5)}" filter="url(#blur4)"`,
  );
  const marionette =
    a > 0.4
      ? bothSides(
          `M ${fmt(334)} ${fmt(y + 10)} C 330 ${fmt(y + 26)} 330 ${fmt(y + 40)} 334 ${fmt(y + 52)}`,
          stroke(1.6 + a, (a - 0.3) * 0.6),
        )
      : '';
  const lipLines =
    a > 0.8
      ? [-22, -10, 10, 22]
          .map(
            (dx) =>
              `<path d="M ${centre + dx} ${fmt(y - 16)} L ${centre + dx * 1.05} ${fmt(y - 27)}" ${stroke(1.2, 0.35)}/>`,
          )
          .join('')
      : '';
  const frown =
    a > 0.5
      ? `<path d="M 372 ${fmt(f.browY - 4)} C 374 ${fmt(f.browY + 10)} 374 ${fmt(f.browY + 18)} 372 ${fmt(f.browY + 26)}" ${stroke(1.6, (a - 0.4) * 0.6)}/>
       <path d="M 396 ${fmt(f.browY - 4)} C 394 ${fmt(f.browY + 10)} 394 ${fmt(f.browY + 18)} 396 ${fmt(f.browY + 26)}" ${stroke(1.6, (a - 0.4) * 0.6)}/>`
      : '';
  return `<g clip-path="url(#faceClip)">${forehead}${foldShade}${folds}${marionette}${lipLines}${frown}</g>`;
}

/** A few soft brown spots, only at the highest age. */
function ageSpots(f) {
  if (f.line < 0.9) return '';
  const spots = [
    [282, 430, 7],
    [300, 452, 4],
    [486, 418, 6],
    [470, 600, 5],
    [262, 572, 5],
    [506, 640, 4],
  ];
  return `<g clip-path="url(#faceClip)">${spots
    .map(
      ([x, y, r]) =>
        `<ellipse cx="${x}" cy="${y}" rx="${r}" ry="${fmt(r * 0.8)}" fill="#a8765a" opacity="0.35" filter="url(#soft1)"/>`,
    )
    .join('')}</g>`;
}

function hairFront(f) {
  const top = f.hairlineY;
  const { crown, x } = hairOuterLeft(f);
  const m = (px) => fmt(mirrorX(centre - (centre - px) * f.hairVolume));
  const part = 340;
  // A side part on the left: a long sweep over the right temple, a short one over the left.
  const right = `M ${part} ${fmt(top - 2)} C ${part + 8} ${fmt(crown + 20)} ${centre + 10} ${crown} ${centre + 20} ${crown}
    C ${m(286) - 10} ${crown} ${m(206)} 250 ${m(190)} 370 C ${m(176)} 470 ${m(186)} 610 ${m(204)} 690
    C ${m(212)} 734 ${m(236)} 764 ${m(266)} 766 C ${m(262)} 750 ${m(252)} 720 ${m(248)} 690
    C 532 610 526 560 518 500 C 508 430 480 ${fmt(top + 70)} 440 ${fmt(top + 40)}
    C 404 ${fmt(top + 18)} 370 ${fmt(top + 10)} ${part} ${fmt(top - 2)} Z`;
  const left = `M ${part} ${fmt(top - 2)} C ${part - 10} ${fmt(crown + 22)} ${centre - 20} ${crown} ${centre - 30} ${crown}
    C ${x(286) + 8} ${crown} ${x(206)} 250 ${x(190)} 370 C ${x(176)} 470 ${x(186)} 610 ${x(204)} 690
    C ${x(212)} 734 ${x(236)} 764 ${x(266)} 766 C ${x(262)} 750 ${x(254)} 720 ${x(250)} 690
    C 240 610 244 560 250 500 C 256 440 280 ${fmt(top + 56)} 312 ${fmt(top + 26)}
    C 324 ${fmt(top + 14)} 332 ${fmt(top + 6)} ${part} ${fmt(top - 2)} Z`;
  return `<path d="${right}" fill="${f.hair}"/>
  <path d="${left}" fill="${f.hair}"/>
  <path d="${right}" fill="url(#hairSheen)"/>
  <path d="${left}" fill="url(#hairSheen)"/>
  <g clip-path="url(#hairClip)">${hairStrands(f, top, crown, x, m, part)}</g>
  <clipPath id="hairClip"><path d="${right}"/><path d="${left}"/></clipPath>`;
}

/** Fine strands along the flow of the hair; older hair mixes in white strands, then is mostly white. */
function hairStrands(f, top, crown, x, m, part) {
  const strands = [];
  const silverShare = Math.max(0, (f.line - 0.3) * 1.2);
  const colourOf = (i) => {
    const roll = ((i * 37) % 10) / 10;
    if (roll < silverShare * 0.6) return '#f6f4f0';
    return i % 3 === 0 ? f.hairLight : i % 3 === 1 ? f.hairDark : f.hair;
  };
  for (let i = 0; i < 26; i += 1) {
    const k = i / 25;
    // right sweep: from the part over the crown and down the right side
    const startX = part + 6 + k * 40;
    const endY = 420 + k * 330;
    strands.push([
      `M ${fmt(startX)} ${fmt(top + k * 10)} C ${fmt(startX + 80)} ${fmt(mix(crown, top, 0.3) - 6)}
      ${fmt(m(196) - 10 + k * 20)} ${fmt(mix(260, 330, k))} ${fmt(m(190 + k * 30) + k * -4)} ${fmt(endY)}`,
      colourOf(i),
      1.6 + (i % 4) * 0.5,
    ]);
  }
  for (let i = 0; i < 20; i += 1) {
    const k = i / 19;
    const startX = part - 4 - k * 24;
    const endY = 420 + k * 330;
    strands.push([
      `M ${fmt(startX)} ${fmt(top + k * 8)} C ${fmt(startX - 70)} ${fmt(mix(crown, top, 0.3))}
      ${fmt(x(200) + 6 - k * 14)} ${fmt(mix(260, 330, k))} ${fmt(x(196 + k * 36))} ${fmt(endY)}`,
      colourOf(i + 7),
      1.5 + (i % 3) * 0.5,
    ]);
  }
  return strands
    .map(
      ([d, colour, w]) =>
        `<path d="${d}" fill="none" stroke="${colour}" stroke-width="${fmt(w)}" opacity="0.55" stroke-linecap="round"/>`,
    )
    .join('');
}

/** The whole portrait at the given age, as SVG text. */
export function portraitSvg(age, { viewBox = `0 0 ${width} ${height}` } = {}) {
  const f = features(agingByAge[age]);
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${viewBox}" preserveAspectRatio="xMidYMid slice">
${defs(f)}
${backdrop()}
${hairBack(f)}
${torso()}
${neck(f)}
${ears(f)}
${face(f)}
${lines(f)}
${ageSpots(f)}
${brows(f)}
${eye(f, 'left')}
${eye(f, 'right')}
${nose(f)}
${mouth(f)}
${hairFront(f)}
</svg>`;
}

export const drawingSize = { width, height };
