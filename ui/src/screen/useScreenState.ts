// All of the screen's state, one value per useState, and its references.
import { useRef, useState } from 'react';
import {
  initialScreenState as initial,
  type CreditPoll,
  type GenerationRun,
  type ScreenRefs,
  type ScreenSetters,
  type ScreenState,
} from './types';

export function useScreenState(): { state: ScreenState; set: ScreenSetters } {
  const [currentAge, setCurrentAge] = useState(initial.currentAge);
  const [ageMode, setAgeMode] = useState(initial.ageMode);
  const [customAgesText, setCustomAgesText] = useState(initial.customAgesText);
  const [croppedFile, setCroppedFile] = useState(initial.croppedFile);
  const [previewUrl, setPreviewUrl] = useState(initial.previewUrl);
  const [results, setResults] = useState(initial.results);
  const [isGenerating, setIsGenerating] = useState(initial.isGenerating);
  const [isSaving, setIsSaving] = useState(initial.isSaving);
  const [statusText, setStatusText] = useState(initial.statusText);
  const [progress, setProgress] = useState(initial.progress);
  const [cropModalOpen, setCropModalOpen] = useState(initial.cropModalOpen);
  const [sourceUrl, setSourceUrl] = useState(initial.sourceUrl);
  const [crop, setCrop] = useState(initial.crop);
  const [zoom, setZoom] = useState(initial.zoom);
  const [croppedAreaPixels, setCroppedAreaPixels] = useState(initial.croppedAreaPixels);
  const [authMode, setAuthMode] = useState(initial.authMode);
  const [email, setEmail] = useState(initial.email);
  const [password, setPassword] = useState(initial.password);
  const [authBusy, setAuthBusy] = useState(initial.authBusy);
  const [rememberMe, setRememberMe] = useState(initial.rememberMe);
  const [token, setToken] = useState(initial.token);
  const [user, setUser] = useState(initial.user);
  const [creditsModalOpen, setCreditsModalOpen] = useState(initial.creditsModalOpen);
  const [demoIndex, setDemoIndex] = useState(initial.demoIndex);

  return {
    state: {
      currentAge,
      ageMode,
      customAgesText,
      croppedFile,
      previewUrl,
      results,
      isGenerating,
      isSaving,
      statusText,
      progress,
      cropModalOpen,
      sourceUrl,
      crop,
      zoom,
      croppedAreaPixels,
      authMode,
      email,
      password,
      authBusy,
      rememberMe,
      token,
      user,
      creditsModalOpen,
      demoIndex,
    },
    set: {
      setCurrentAge,
      setAgeMode,
      setCustomAgesText,
      setCroppedFile,
      setPreviewUrl,
      setResults,
      setIsGenerating,
      setIsSaving,
      setStatusText,
      setProgress,
      setCropModalOpen,
      setSourceUrl,
      setCrop,
      setZoom,
      setCroppedAreaPixels,
      setAuthMode,
      setEmail,
      setPassword,
      setAuthBusy,
      setRememberMe,
      setToken,
      setUser,
      setCreditsModalOpen,
      setDemoIndex,
    },
  };
}

export function useScreenRefs(): ScreenRefs {
  return {
    fileInput: useRef<HTMLInputElement | null>(null),
    currentRun: useRef<GenerationRun | null>(null),
    lastConfirmedSessionId: useRef(''),
    pollingActive: useRef<CreditPoll | null>(null),
    sessionEpoch: useRef(0),
    signOutEpoch: useRef(0),
    sessionToken: useRef(initial.token),
    cropEpoch: useRef(0),
  };
}
