// The Live Demo: four cross-fading slides and three thumbnails. It has no controls; the screen's timer turns it.
import { demoStyles as styles } from './demoStyles';
import { demoSlides, demoThumbnails } from './slides';
import { demoTexts } from './texts';

export function LiveDemo({ demoIndex }: { demoIndex: number }) {
  return (
    <div style={styles.outer}>
      <div style={styles.card}>
        <div style={styles.heading}>
          <div style={styles.kicker}>{demoTexts.kicker}</div>
          <h2 style={styles.title}>{demoTexts.title}</h2>
          <p style={styles.lead}>{demoTexts.lead}</p>
        </div>
        <div style={styles.grid}>
          <div style={styles.frame}>
            {demoSlides.map((slide, index) => (
              <img
                key={slide.src}
                src={slide.src}
                alt={slide.label}
                style={{ ...styles.slide, opacity: index === demoIndex ? 1 : 0 }}
              />
            ))}
            <div style={styles.chip}>{demoSlides[demoIndex]?.label}</div>
          </div>
          <div style={styles.thumbnailGrid}>
            {demoThumbnails.map((thumbnail) => (
              <div key={thumbnail.src} style={styles.thumbnail}>
                <img src={thumbnail.src} alt={thumbnail.label} style={styles.thumbnailImage} />
                <div style={styles.caption}>{thumbnail.label}</div>
              </div>
            ))}
          </div>
        </div>
      </div>
    </div>
  );
}
