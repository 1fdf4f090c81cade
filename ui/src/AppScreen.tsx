// The one screen: it holds every feature's part of the state, runs the effects, and lays out the regions.
import { useMemo, useState } from 'react';
import { Header } from './components/Header';
import { ConfigurationPanel } from './components/ConfigurationPanel';
import { outputAges as outputAgesOf } from './features/ages';
import { CreditsDialog } from './features/credits';
import { LiveDemo, useDemoTimer } from './features/demo';
import { CropDialog, useObjectUrlRelease } from './features/photo';
import { deleteResult, ResultsPanel, saveAllToFolder, saveOneResult, saveResultsZip } from './features/results';
import { isRunOnView, ProgressBox, statusPillText } from './features/run';
import { AccountPanel, useSessionEffects } from './features/session';
import { createScreenOps } from './screen/screenOps';
import type { Screen } from './screen/types';
import { useLiveScreen } from './screen/useLiveScreen';
import { useScreenState } from './screen/useScreenState';

export function AppScreen() {
  const { state, set, refs } = useScreenState();
  // What this render shows; the operations read the live screen, whose state is always the latest.
  const screen: Screen = { state, set, refs };
  const live = useLiveScreen(state, set, refs);
  const [ops] = useState(() => createScreenOps(live));
  const { session: sessionOps, credits: creditsOps, photo: photoOps, run: runOps } = ops;

  const { ageMode, currentAge, customAgesText } = state;
  const outputAges = useMemo(
    () => outputAgesOf(ageMode, currentAge, customAgesText),
    [ageMode, currentAge, customAgesText],
  );

  useSessionEffects(state.token, sessionOps);
  useObjectUrlRelease(state.previewUrl);
  useObjectUrlRelease(state.sourceUrl);
  useDemoTimer(set.setDemoIndex);

  return (
    <div className="app-shell">
      <div className="background-glow glow-1" />
      <div className="background-glow glow-2" />
      <Header statusPillText={statusPillText(state)} />
      <LiveDemo demoIndex={state.demoIndex} />
      <main className="layout">
        <section className="panel left-panel">
          <AccountPanel screen={screen} session={sessionOps} />
          <ConfigurationPanel screen={screen} outputAges={outputAges} photo={photoOps} run={runOps} />
        </section>
        <ResultsPanel
          results={state.results}
          isGenerating={state.isGenerating}
          isSaving={state.isSaving}
          onSaveAllToFolder={() => void saveAllToFolder(live)}
          onSaveResultsZip={() => void saveResultsZip(live)}
          onSaveOneResult={(record) => void saveOneResult(live, record)}
          onDeleteResult={(id) => deleteResult(live, id)}
        />
      </main>
      {isRunOnView(state) && <ProgressBox progress={state.progress} onStop={runOps.stopGeneration} />}
      {state.cropModalOpen && state.sourceUrl && <CropDialog screen={screen} photo={photoOps} />}
      {state.creditsModalOpen && <CreditsDialog screen={screen} buyPack={creditsOps.buyPack} />}
    </div>
  );
}
