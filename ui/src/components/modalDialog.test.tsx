import { act, fireEvent, render } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CreditsDialog } from '../features/credits';
import { ProgressBox } from '../features/run';
import { createFakeScreen } from '../test/fakeScreen';
import { stubObjectUrls } from '../test/objectUrls';
import { renderScreen, screen, setUpPage, tearDownPage } from '../test/renderScreen';

// The crop component needs a layout engine; here it keeps only its keyboard-reachable crop area.
vi.mock('react-easy-crop', () => ({
  default: () => <div data-testid="crop-area" tabIndex={0} />,
}));

const packButtons = ['30 credits \u2014 5\u20ac', '\u2b50 100 credits \u2014 15\u20ac', '300 credits \u2014 40\u20ac'];

/** The screen's regions behind the dialogs: the glows, the header, the Live Demo and the main area. */
function screenBehind(): Element[] {
  const regions = [...document.querySelector('.app-shell')!.children];
  return regions.filter((region) => !region.classList.contains('crop-modal-overlay'));
}

const uploadBox = () => document.querySelector('.upload-box') as HTMLElement;

function chooseFile() {
  const input = document.querySelector('input[type="file"]') as HTMLInputElement;
  fireEvent.change(input, { target: { files: [new File(['jpeg'], 'me.jpg', { type: 'image/jpeg' })] } });
}

interface DialogCase {
  title: string;
  opener(): HTMLElement;
  open(user: ReturnType<typeof userEvent.setup>): Promise<void>;
  /** The dialog's controls in Tab order. */
  controls(): HTMLElement[];
  close: string;
}

const dialogs: DialogCase[] = [
  {
    title: 'Credits required',
    opener: () => screen.getByRole('button', { name: 'Buy credits' }),
    open: (user) => user.keyboard('{Enter}'),
    controls: () => [...packButtons, 'Close'].map((name) => screen.getByRole('button', { name })),
    close: 'Close',
  },
  {
    title: 'Crop the photo',
    opener: uploadBox,
    // Enter on the upload box opens the picker; the file chosen there opens the dialog.
    open: async () => chooseFile(),
    controls: () => [
      screen.getByTestId('crop-area'),
      screen.getByRole('slider', { name: 'Zoom' }),
      screen.getByRole('button', { name: 'Confirm crop' }),
      screen.getByRole('button', { name: 'Cancel' }),
    ],
    close: 'Cancel',
  },
];

let page: ReturnType<typeof setUpPage>;
beforeEach(() => {
  stubObjectUrls();
  page = setUpPage();
  page.service.route('GET /me', { json: { user: { email: 'ada@example.com', credits: 3 } } });
  localStorage.setItem('orvanta_remember_me', 'true');
  page.bridge.keyring.token = 'token-1';
});
afterEach(tearDownPage);

describe.each(dialogs)('the "$title" dialog for a keyboard user', (dialog) => {
  async function openIt() {
    const user = userEvent.setup();
    renderScreen();
    await screen.findByRole('button', { name: 'Logout' });
    dialog.opener().focus();
    await dialog.open(user);
    return { user, box: await screen.findByRole('dialog', { name: dialog.title }) };
  }

  it('is a modal dialog named by its title, with the focus moved in and the screen behind inert', async () => {
    const { box } = await openIt();
    expect(box).toHaveAttribute('aria-modal', 'true');
    expect(box).toContainElement(document.activeElement as HTMLElement);
    expect(document.activeElement).toHaveTextContent(dialog.title);
    for (const region of screenBehind()) expect(region).toHaveAttribute('inert');
  });

  it('keeps Tab and Shift+Tab among its own controls, wrapping at both ends', async () => {
    const { user } = await openIt();
    const controls = dialog.controls();
    for (const control of controls) {
      await user.tab();
      expect(document.activeElement).toBe(control);
    }
    await user.tab();
    expect(document.activeElement).toBe(controls[0]);
    await user.tab({ shift: true });
    expect(document.activeElement).toBe(controls.at(-1));
  });

  it('gives the focus back to its opener when its own button closes it', async () => {
    const { user } = await openIt();
    screen.getByRole('button', { name: dialog.close }).focus();
    await user.keyboard(' ');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(dialog.opener());
    for (const region of screenBehind()) expect(region).not.toHaveAttribute('inert');
  });

  it('stays open on Escape and on a click beside it', async () => {
    const { user, box } = await openIt();
    await user.keyboard('{Escape}');
    fireEvent.click(box.parentElement as HTMLElement);
    expect(screen.getByRole('dialog', { name: dialog.title })).toBe(box);
  });
});

describe('both dialogs and the progress box', () => {
  it('the credits dialog above the crop dialog makes it inert, and gives the focus back into it', async () => {
    renderScreen();
    await screen.findByRole('button', { name: 'Logout' });
    uploadBox().focus();
    chooseFile();
    const crop = await screen.findByRole('dialog', { name: 'Crop the photo' });
    const confirm = screen.getByRole('button', { name: 'Confirm crop' });
    confirm.focus();
    // A run that runs out of credits opens the credits dialog over the crop dialog.
    fireEvent.click(screen.getByRole('button', { name: 'Buy credits', hidden: true }));
    const credits = await screen.findByRole('dialog', { name: 'Credits required' });
    expect(crop.parentElement).toHaveAttribute('inert');
    expect(credits).toContainElement(document.activeElement as HTMLElement);

    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(crop.parentElement).not.toHaveAttribute('inert');
    expect(document.activeElement).toBe(confirm);
    expect(document.querySelector('main')).toHaveAttribute('inert');
  });

  it('the progress box, which lies above the dialogs, stays usable and in the Tab order', async () => {
    const user = userEvent.setup();
    const fake = createFakeScreen({ creditsModalOpen: true });
    const onStop = vi.fn();
    render(
      <div>
        <main>
          <button type="button">Behind</button>
        </main>
        <ProgressBox progress={{ completed: 0, total: 2, activeIndex: 1 }} onStop={onStop} />
        <CreditsDialog screen={fake.screen()} buyPack={async () => {}} />
      </div>,
    );
    const stop = screen.getByRole('button', { name: 'Stop' });
    expect(stop.closest('[inert]')).toBeNull();
    expect(document.querySelector('main')).toHaveAttribute('inert');
    screen.getByRole('button', { name: 'Close' }).focus();
    await user.tab();
    expect(document.activeElement).toBe(stop);
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: packButtons[0] }));
    await act(async () => stop.click());
    expect(onStop).toHaveBeenCalledTimes(1);
  });
});
