import { act, fireEvent } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { stubObjectUrls } from '../../test/objectUrls';
import { renderScreen, screen, setUpPage, tearDownPage, type PageFixture } from '../../test/renderScreen';

// The crop component needs a layout engine; the dialog around it is what matters here.
vi.mock('react-easy-crop', () => ({ default: () => <div data-testid="cropper" /> }));

const slides = [
  ['/demo/before.png', 'Today'],
  ['/demo/age30.png', 'Age 30'],
  ['/demo/age60.png', 'Age 60'],
  ['/demo/age90.png', 'Age 90'],
];

let page: PageFixture;

function slidePictures(): HTMLImageElement[] {
  const frame = screen.getAllByAltText('Today')[0].parentElement as HTMLElement;
  return Array.from(frame.querySelectorAll('img'));
}

/** The alternative text of the one slide at full opacity, and the chip's text. */
function onView(): { slide: string; chip: string } {
  const shown = slidePictures().filter((picture) => picture.style.opacity === '1');
  expect(shown).toHaveLength(1);
  const chip = slidePictures()[0].parentElement!.lastElementChild as HTMLElement;
  return { slide: shown[0].alt, chip: chip.textContent ?? '' };
}

async function wait(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  page = setUpPage();
});

afterEach(() => {
  tearDownPage();
  vi.useRealTimers();
});

describe('Live Demo', () => {
  it('shows the four slides in order on one frame, and the three older ones again as thumbnails', () => {
    renderScreen();
    expect(slidePictures().map((picture) => [picture.getAttribute('src'), picture.alt])).toEqual(slides);
    for (const picture of slidePictures()) {
      expect(picture.style).toMatchObject({
        position: 'absolute',
        objectFit: 'cover',
        transition: 'opacity 0.45s ease-in-out',
      });
    }
    const thumbnails = slides.slice(1).map(([, label]) => screen.getAllByAltText(label)[1]);
    expect(thumbnails.map((picture) => [picture.getAttribute('src'), picture.nextElementSibling?.textContent])).toEqual(
      slides.slice(1).map(([src, label]) => [src, label]),
    );
  });

  it('heads the block with "Live Demo" in upper-case letters', () => {
    renderScreen();
    expect(screen.getByText('Live Demo').style.textTransform).toBe('uppercase');
    expect(screen.getByRole('heading', { level: 2, name: 'See yourself aging in 3 seconds' })).toBeInTheDocument();
    expect(screen.getByText('Instant preview. No credits used for this demo.')).toBeInTheDocument();
  });

  it('turns one slide every 750 ms and comes back to "Today" after 3 seconds', async () => {
    renderScreen();
    const timeline: Array<[number, string]> = [
      [0, 'Today'],
      [750, 'Age 30'],
      [1500, 'Age 60'],
      [2250, 'Age 90'],
      [3000, 'Today'],
    ];
    let now = 0;
    for (const [at, label] of timeline) {
      await wait(at - now);
      now = at;
      expect({ at, ...onView() }).toEqual({ at, slide: label, chip: label });
    }
  });

  it('does not react to presses on the thumbnails or the frame', async () => {
    renderScreen();
    await wait(750);
    const frame = slidePictures()[0].parentElement as HTMLElement;
    const pressed = [
      ...slides.slice(1).map(([, label]) => screen.getAllByAltText(label)[1]),
      frame,
      ...slidePictures(),
    ];
    for (const target of pressed) fireEvent.click(target);
    expect(onView()).toEqual({ slide: 'Age 30', chip: 'Age 30' });
    await wait(750);
    expect(onView()).toEqual({ slide: 'Age 60', chip: 'Age 60' });
  });

  const dialogs: Array<[string, () => Promise<void>]> = [
    [
      'the crop dialog',
      async () => {
        stubObjectUrls();
        renderScreen();
        const input = document.querySelector('input[type="file"]') as HTMLInputElement;
        fireEvent.change(input, {
          target: { files: [new File([new Uint8Array([1])], 'me.png', { type: 'image/png' })] },
        });
        await wait(0);
        expect(screen.getByText('Crop the photo')).toBeInTheDocument();
      },
    ],
    [
      'the credits dialog',
      async () => {
        localStorage.setItem('orvanta_remember_me', 'true');
        page.bridge.keyring.token = 'token-1';
        page.service.route('GET /me', { json: { user: { email: 'ada@example.com', credits: 0 } } });
        renderScreen();
        await wait(0);
        fireEvent.click(screen.getByText('Buy credits'));
        expect(screen.getByText('Credits required')).toBeInTheDocument();
      },
    ],
  ];

  it.each(dialogs)('keeps turning while %s is open', async (_name, openDialog) => {
    await openDialog();
    const start = onView().slide;
    const order = slides.map(([, label]) => label);
    for (let tick = 1; tick <= 4; tick += 1) {
      await wait(750);
      expect(onView().slide).toBe(order[(order.indexOf(start) + tick) % 4]);
    }
  });
});
