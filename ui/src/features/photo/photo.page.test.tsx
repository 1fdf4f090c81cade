import { act, cleanup, fireEvent, render } from '@testing-library/react';
import type { ComponentProps } from 'react';
import type Cropper from 'react-easy-crop';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { CropDialog } from './CropDialog';
import { createFakeScreen } from '../../test/fakeScreen';
import { stubObjectUrls } from '../../test/objectUrls';
import { renderScreen, screen, setUpPage, statusPill, summaryValue, tearDownPage } from '../../test/renderScreen';
import { loadCropComponent } from './cropComponent';
import { cropToPng } from './cropToPng';

type CropperProps = ComponentProps<typeof Cropper>;
const cropper: { props: CropperProps | null } = { props: null };

// The crop component needs a layout engine; here it only records what the dialog gives it.
vi.mock('react-easy-crop', () => ({
  default: (props: CropperProps) => {
    cropper.props = props;
    return <div data-testid="cropper" />;
  },
}));
vi.mock('./cropToPng', () => ({ cropToPng: vi.fn() }));

const area = { x: 0, y: 125, width: 3000, height: 3750 };
let urls: ReturnType<typeof stubObjectUrls>;

function fileInput(): HTMLInputElement {
  return document.querySelector('input[type="file"]') as HTMLInputElement;
}

function choose(file: File) {
  fireEvent.change(fileInput(), { target: { files: [file] } });
}

function reportArea(pixels = area) {
  act(() => cropper.props?.onCropComplete?.({ x: 0, y: 0, width: 100, height: 100 }, pixels));
}

async function settle() {
  await act(async () => {});
}

const uploadBox = () => document.querySelector('.upload-box') as HTMLButtonElement;
const summaryCard = () => screen.getByText('Output count').closest('.summary-card') as HTMLElement;

// The crop component's script arrives once; after that the dialog shows it at once.
beforeAll(() => loadCropComponent());

beforeEach(() => {
  urls = stubObjectUrls();
  cropper.props = null;
  vi.mocked(cropToPng).mockReset();
  vi.mocked(cropToPng).mockResolvedValue(new Blob([new Uint8Array([137, 80, 78, 71])], { type: 'image/png' }));
});

describe('the crop dialog', () => {
  afterEach(cleanup);

  it('gives the crop component exactly its settings', () => {
    const fake = createFakeScreen({
      cropModalOpen: true,
      sourceUrl: 'blob:orvanta/1',
      crop: { x: 3, y: 4 },
      zoom: 1.5,
    });
    const ops = { onCropComplete: vi.fn(), confirmCrop: vi.fn(), cancelCrop: vi.fn() };
    render(<CropDialog screen={fake.screen()} photo={ops} />);
    const props = cropper.props as CropperProps;
    expect(Object.keys(props).sort()).toEqual([
      'aspect',
      'crop',
      'cropShape',
      'image',
      'objectFit',
      'onCropChange',
      'onCropComplete',
      'onZoomChange',
      'showGrid',
      'zoom',
    ]);
    expect(props).toMatchObject({
      image: 'blob:orvanta/1',
      crop: { x: 3, y: 4 },
      zoom: 1.5,
      aspect: 4 / 5,
      objectFit: 'contain',
      cropShape: 'rect',
      showGrid: false,
      onCropComplete: ops.onCropComplete,
    });
    act(() => props.onCropChange({ x: -20, y: 7 }));
    act(() => props.onZoomChange?.(2.2));
    expect(fake.state.crop).toEqual({ x: -20, y: 7 });
    expect(fake.state.zoom).toBe(2.2);
  });

  it('shows its texts and a zoom slider from 1 to 3 in steps of 0.01', () => {
    const fake = createFakeScreen({ cropModalOpen: true, sourceUrl: 'blob:orvanta/1' });
    render(
      <CropDialog
        screen={fake.screen()}
        photo={{ onCropComplete: vi.fn(), confirmCrop: vi.fn(), cancelCrop: vi.fn() }}
      />,
    );
    expect(document.querySelector('.crop-modal-title')?.textContent).toBe('Crop the photo');
    expect(document.querySelector('.crop-modal-subtitle')?.textContent).toBe(
      'Move the face and adjust the zoom before generating.',
    );
    const slider = screen.getByLabelText('Zoom') as HTMLInputElement;
    expect([slider.type, slider.min, slider.max, slider.step, slider.value]).toEqual(['range', '1', '3', '0.01', '1']);
    expect(slider.className).toBe('crop-zoom-range');
    fireEvent.change(slider, { target: { value: '2.5' } });
    expect(fake.state.zoom).toBe(2.5);
  });

  it.each([
    { state: { cropModalOpen: true, sourceUrl: '' }, shown: false },
    { state: { cropModalOpen: false, sourceUrl: 'blob:orvanta/1' }, shown: false },
    { state: { cropModalOpen: true, sourceUrl: 'blob:orvanta/1' }, shown: true },
  ])('is shown with $state: $shown', ({ state, shown }) => {
    const fake = createFakeScreen(state);
    render(
      <CropDialog
        screen={fake.screen()}
        photo={{ onCropComplete: vi.fn(), confirmCrop: vi.fn(), cancelCrop: vi.fn() }}
      />,
    );
    expect(screen.queryByText('Crop the photo') !== null).toBe(shown);
  });
});

describe('photo import and crop on the page', () => {
  let page: ReturnType<typeof setUpPage>;

  beforeEach(() => {
    page = setUpPage();
    page.service.route('GET /me', { json: { user: { email: 'ada@example.com', credits: 3 } } });
  });

  afterEach(() => {
    tearDownPage();
  });

  it('shows the placeholder, and the upload box opens the hidden file picker', () => {
    renderScreen();
    expect(fileInput().className).toBe('hidden-input');
    expect(fileInput().accept).toBe('image/*');
    expect(fileInput().multiple).toBe(false);
    expect(uploadBox().querySelector('.upload-icon')?.textContent).toBe('\uff0b');
    expect(uploadBox().textContent).toBe('\uff0bAdd a photoCrop and zoom before generation');
    const picker = vi.spyOn(fileInput(), 'click').mockImplementation(() => {});
    fireEvent.click(uploadBox());
    expect(picker).toHaveBeenCalledTimes(1);
  });

  it('chooses, crops and previews a photo', async () => {
    renderScreen();
    choose(new File(['jpeg'], 'me.jpg', { type: 'image/jpeg' }));
    expect(screen.getByText('Crop the photo')).toBeInTheDocument();
    expect(statusPill().textContent).toBe('Crop the photo before launching generation.');

    fireEvent.click(screen.getByText('Confirm crop'));
    await settle();
    expect(page.alert).toHaveBeenCalledWith('Cropping is not possible.');
    expect(screen.getByText('Crop the photo')).toBeInTheDocument();

    reportArea();
    fireEvent.click(screen.getByText('Confirm crop'));
    await settle();
    expect(cropToPng).toHaveBeenCalledWith(cropper.props?.image, area);
    expect(screen.queryByText('Crop the photo')).toBeNull();
    const preview = screen.getByAltText('Preview') as HTMLImageElement;
    expect(preview.className).toBe('preview-image');
    expect(urls.objectOf(preview.getAttribute('src') ?? '')).toBeInstanceOf(File);
    expect(summaryValue(summaryCard(), 'Photo')).toBe('cropped-portrait.png');
    expect(statusPill().textContent).toBe('Photo cropped and ready.');
  });

  it('keeps an earlier crop through a second choice that is cancelled, and Generate still works with it', async () => {
    localStorage.setItem('orvanta_remember_me', 'true');
    page.bridge.keyring.token = 'token-1';
    renderScreen();
    await settle();
    choose(new File(['first'], 'first.jpg'));
    const firstSource = cropper.props?.image as string;
    reportArea();
    fireEvent.click(screen.getByText('Confirm crop'));
    await settle();
    const firstPreview = (screen.getByAltText('Preview') as HTMLImageElement).getAttribute('src');

    choose(new File(['second'], 'second.jpg'));
    const secondSource = cropper.props?.image as string;
    expect(urls.released()).toContain(firstSource);
    expect(screen.getByText('Crop the photo')).toBeInTheDocument();
    expect((screen.getByAltText('Preview') as HTMLImageElement).getAttribute('src')).toBe(firstPreview);

    fireEvent.click(screen.getByText('Cancel'));
    expect(screen.queryByText('Crop the photo')).toBeNull();
    expect(urls.released()).toContain(secondSource);
    expect(urls.released()).not.toContain(firstPreview);
    expect((screen.getByAltText('Preview') as HTMLImageElement).getAttribute('src')).toBe(firstPreview);
    expect(fileInput().value).toBe('');
    expect(screen.getByText('Generate')).toBeEnabled();
  });

  it('does not close the dialog by a click beside it or a key', () => {
    renderScreen();
    choose(new File(['jpeg'], 'me.jpg'));
    fireEvent.click(document.querySelector('.crop-modal-overlay') as HTMLElement);
    fireEvent.keyDown(document.querySelector('.crop-modal-overlay') as HTMLElement, { key: 'Escape' });
    expect(screen.getByText('Crop the photo')).toBeInTheDocument();
  });

  it('releases every object address still held when the screen goes', async () => {
    renderScreen();
    choose(new File(['first'], 'first.jpg'));
    reportArea();
    fireEvent.click(screen.getByText('Confirm crop'));
    await settle();
    choose(new File(['second'], 'second.jpg'));
    const held = [cropper.props?.image, screen.getByAltText('Preview').getAttribute('src')];
    cleanup();
    expect(urls.released()).toEqual(expect.arrayContaining(held));
  });
});
