// The one screen: all of the page's state, its effects, and the regions laid out in order.
import { useMemo, useState } from 'react';
import { outputAges as outputAgesOf } from './features/ages/ages';
import { AccountPanel } from './features/session/AccountPanel';
import { ConfigurationPanel } from './components/ConfigurationPanel';
import { CreditsDialog } from './features/credits/CreditsDialog';
import { CropDialog } from './features/photo/CropDialog';
import { Header } from './components/Header';
import { LiveDemo } from './features/demo/LiveDemo';
import { ProgressBox } from './features/run/ProgressBox';
import { ResultsPanel } from './features/results/ResultsPanel';
import { useObjectUrlRelease } from './features/photo/useObjectUrlRelease';
import { isRunOnView, statusPillText } from './features/run/progress';
import { createScreenOps } from './screen/screenOps';
import type { Screen } from './screen/types';
import { useDemoTimer } from './features/demo/useDemoTimer';
import { useLiveScreen } from './screen/useLiveScreen';
import { useScreenRefs, useScreenState } from './screen/useScreenState';
import { useSessionEffects } from './features/session/useSessionEffects';

export function AppScreen() {
  const { state, set } = useScreenState();
  const refs = useScreenRefs();
  // What this render shows; the operations read the live screen, whose state is always the latest.
  const screen: Screen = { state, set, refs };
  const live = useLiveScreen(state, set, refs);
  const [ops] = useState(() => createScreenOps(live));
  const { session: sessionOps, credits: creditsOps, photo: photoOps, run: runOps, results: resultOps } = ops;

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
          onSaveAllToFolder={() => void resultOps.saveAllToFolder()}
          onSaveResultsZip={() => void resultOps.saveResultsZip()}
          onSaveOneResult={(record) => void resultOps.saveOneResult(record)}
          onDeleteResult={resultOps.deleteResult}
        />
      </main>
      {isRunOnView(state) && <ProgressBox progress={state.progress} onStop={runOps.stopGeneration} />}
      {state.cropModalOpen && state.sourceUrl && <CropDialog screen={screen} photo={photoOps} />}
      {state.creditsModalOpen && <CreditsDialog screen={screen} buyPack={creditsOps.buyPack} />}
    </div>
  );
}
