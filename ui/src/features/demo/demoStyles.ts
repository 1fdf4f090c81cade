// The Live Demo carries its whole look on its own elements; the style sheet has no class for it.
import type { CSSProperties } from 'react';

const glassBorder = '1px solid rgba(255,255,255,0.08)';

export const demoStyles = {
  outer: { maxWidth: 1200, margin: '0 auto 24px auto', padding: '0 24px' },
  card: {
    borderRadius: 24,
    padding: 24,
    background: 'rgba(255,255,255,0.04)',
    border: glassBorder,
    boxShadow: '0 20px 50px rgba(0,0,0,0.25)',
  },
  heading: { textAlign: 'center', marginBottom: 18 },
  kicker: { fontSize: 12, letterSpacing: '0.18em', textTransform: 'uppercase', opacity: 0.7, marginBottom: 8 },
  title: { margin: '0 0 8px 0', fontSize: 'clamp(20px, 4vw, 28px)', lineHeight: 1.2 },
  lead: { margin: 0, opacity: 0.78, fontSize: 'clamp(13px, 2vw, 16px)' },
  grid: {
    display: 'grid',
    gridTemplateColumns: 'repeat(auto-fit, minmax(260px, 1fr))',
    gap: 16,
    alignItems: 'start',
  },
  frame: {
    position: 'relative',
    width: '100%',
    aspectRatio: '4 / 5',
    maxWidth: 420,
    maxHeight: 520,
    margin: '0 auto',
    borderRadius: 22,
    overflow: 'hidden',
    background: 'rgba(255,255,255,0.03)',
    border: glassBorder,
  },
  slide: {
    position: 'absolute',
    inset: 0,
    width: '100%',
    height: '100%',
    objectFit: 'cover',
    transition: 'opacity 0.45s ease-in-out',
  },
  chip: {
    position: 'absolute',
    left: 12,
    bottom: 12,
    padding: '7px 10px',
    borderRadius: 999,
    background: 'rgba(0,0,0,0.45)',
    border: '1px solid rgba(255,255,255,0.14)',
    fontWeight: 600,
    fontSize: 13,
  },
  thumbnailGrid: {
    display: 'grid',
    gridTemplateColumns: 'repeat(auto-fit, minmax(110px, 1fr))',
    gap: 12,
    alignItems: 'start',
  },
  thumbnail: {
    borderRadius: 18,
    overflow: 'hidden',
    background: 'rgba(255,255,255,0.04)',
    border: glassBorder,
    maxWidth: 160,
    margin: '0 auto',
  },
  thumbnailImage: { display: 'block', width: '100%', aspectRatio: '4 / 5', maxHeight: 180, objectFit: 'cover' },
  caption: { padding: '8px 10px', textAlign: 'center', fontSize: 13, fontWeight: 600 },
} satisfies Record<string, CSSProperties>;
