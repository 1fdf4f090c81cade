// The one screen: all of the page's state, its effects, and the regions laid out in order.
import { useMemo } from 'react';
import { automaticAges, parseCustomAges } from './ages/ages';
import { AccountPanel } from './components/AccountPanel';
import { ConfigurationPanel } from './components/ConfigurationPanel';
import { CreditsDialog } from './components/CreditsDialog';
import { CropDialog } from './components/CropDialog';
import { Header } from './components/Header';
import { LiveDemo } from './components/LiveDemo';
import { ProgressBox } from './components/ProgressBox';
import { ResultsPanel } from './components/ResultsPanel';
import { createCreditsOps, type CreditsOps } from './credits/creditsOps';
import { createPhotoOps } from './photo/photoOps';
import { useObjectUrlRelease } from './photo/useObjectUrlRelease';
import { createResultOps } from './results';
import { createRunOps } from './run';
import { isRunOnView, statusPillText } from './screen/derived';
import type { Screen } from './screen/types';
import { useDemoTimer } from './screen/useDemoTimer';
import { useScreenRefs, useScreenState } from './screen/useScreenState';
import { useSessionEffects } from './screen/useSessionEffects';
import { createSessionOps } from './session/sessionOps';

export function AppScreen() {
  const { state, set } = useScreenState();
  const refs = useScreenRefs();
  const screen: Screen = { state, set, refs };

  const { ageMode, currentAge, customAgesText } = state;
  const outputAges = useMemo(
    () => (ageMode === 'automatic' ? automaticAges(currentAge) : parseCustomAges(customAgesText, currentAge)),
    [ageMode, currentAge, customAgesText],
  );

  // The session and the credits call each other: the loader confirms a checkout, a confirmation refreshes the profile.
  let creditsOps: CreditsOps | undefined;
  const sessionOps = createSessionOps(screen, {
    confirmCheckoutFromUrl: (token) => creditsOps!.confirmCheckoutFromUrl(token),
  });
  creditsOps = createCreditsOps(screen, { refreshProfile: sessionOps.refreshProfile });
  const photoOps = createPhotoOps(screen);
  const runOps = createRunOps(screen, { refreshProfile: sessionOps.refreshProfile, outputAges });
  const resultOps = createResultOps(screen);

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
