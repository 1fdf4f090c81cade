import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CropDialog } from './CropDialog';
import { createFakeScreen } from '../../test/fakeScreen';

vi.mock('react-easy-crop', () => ({ default: () => <div data-testid="cropper" /> }));

const idleOps = { onCropComplete: () => {}, confirmCrop: async () => {}, cancelCrop: () => {} };

describe('the crop component, a script of its own', () => {
  afterEach(cleanup);

  it('shows in a dialog opened before its script arrived, once it arrives', async () => {
    render(
      <CropDialog
        screen={createFakeScreen({ cropModalOpen: true, sourceUrl: 'blob:orvanta/1' }).screen()}
        photo={idleOps}
      />,
    );
    expect(screen.queryByTestId('cropper')).toBeNull();
    expect(screen.getByText('Confirm crop')).toBeTruthy();
    expect(await screen.findByTestId('cropper')).toBeTruthy();
  });
});
