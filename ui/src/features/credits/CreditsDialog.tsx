// The credits dialog: the balance, the three packs and their buttons.
import { creditPacks, type PackName } from './packs';
import { creditsTexts } from './texts';
import type { CreditsScreen } from './creditsState';
import { SummaryLine } from '../../components/SummaryLine';
import { useModalDialog } from '../../components/useModalDialog';

interface CreditsDialogProps {
  screen: CreditsScreen;
  buyPack(pack: PackName): Promise<void>;
}

export function CreditsDialog({ screen, buyPack }: CreditsDialogProps) {
  const { creditsModalOpen, user } = screen.state;
  const dialog = useModalDialog(creditsModalOpen);
  if (!creditsModalOpen) return null;

  return (
    <div className="crop-modal-overlay">
      <div className="crop-modal-box" {...dialog.box}>
        <div className="crop-modal-header">
          <div className="crop-modal-title" {...dialog.title}>
            {creditsTexts.dialogTitle}
          </div>
          <div className="crop-modal-subtitle">{creditsTexts.dialogSubtitle}</div>
        </div>
        <div className="summary-card summary-card-spacious" style={{ marginTop: 12 }}>
          <SummaryLine label={creditsTexts.currentBalance} value={user?.credits ?? 0} />
          {creditPacks.map(({ pack, caption, value }) => (
            <SummaryLine key={pack} label={caption} value={value} />
          ))}
        </div>
        <div className="crop-actions-grid" style={{ marginTop: 18 }}>
          {creditPacks.map(({ pack, buttonText }) => (
            <button key={pack} type="button" className="primary-btn action-btn" onClick={() => void buyPack(pack)}>
              {buttonText}
            </button>
          ))}
          <button
            type="button"
            className="secondary-btn action-btn"
            onClick={() => screen.set.setCreditsModalOpen(false)}
          >
            {creditsTexts.close}
          </button>
        </div>
      </div>
    </div>
  );
}
