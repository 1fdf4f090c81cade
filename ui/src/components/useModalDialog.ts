// The modal dialog pattern of the page's dialogs. The box is a modal dialog named by its title; on
// open the focus moves to the title and the screen behind the dialog's layer turns inert, so Tab and
// Shift+Tab go round what stays usable (the dialog, and any layer marked as lying above dialogs); on
// close the focus goes back to where it was. No key and no click beside the box closes it.
import { useId, useLayoutEffect, useRef, type RefObject } from 'react';

/** Marks a layer that lies above the dialogs and stays usable while one is open. */
export const aboveDialogs = { 'data-above-dialogs': '' } as const;

const openLayers: HTMLElement[] = [];
const madeInert = new Set<Element>();

/** What lies before an open dialog's layer, other than a layer above dialogs, is inert. */
function applyInert(): void {
  const behind = new Set<Element>();
  for (const layer of openLayers) {
    for (let element = layer.previousElementSibling; element; element = element.previousElementSibling) {
      if (!element.hasAttribute('data-above-dialogs')) behind.add(element);
    }
  }
  for (const element of madeInert) {
    if (behind.has(element)) continue;
    element.removeAttribute('inert');
    madeInert.delete(element);
  }
  for (const element of behind) {
    if (element.hasAttribute('inert')) continue;
    element.setAttribute('inert', '');
    madeInert.add(element);
  }
}

const focusable = 'a[href], button, input, select, textarea, [tabindex]';

function reachableByTab(): HTMLElement[] {
  return [...document.querySelectorAll<HTMLElement>(focusable)].filter(
    (element) =>
      element.tabIndex >= 0 &&
      !element.matches(':disabled, input[type="hidden"]') &&
      !element.closest('[inert], [hidden]'),
  );
}

/** The element Tab (or Shift+Tab) moves to from `from`, in document order, wrapping at both ends. */
function nextByTab(elements: HTMLElement[], from: Element | null, backward: boolean): HTMLElement {
  const position = (element: HTMLElement) => (from ? from.compareDocumentPosition(element) : 0);
  if (backward) {
    const before = elements.filter((element) => position(element) & Node.DOCUMENT_POSITION_PRECEDING);
    return before.at(-1) ?? elements[elements.length - 1];
  }
  return elements.find((element) => position(element) & Node.DOCUMENT_POSITION_FOLLOWING) ?? elements[0];
}

function keepTabInside(event: KeyboardEvent): void {
  if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
  const elements = reachableByTab();
  if (elements.length === 0) return;
  event.preventDefault();
  nextByTab(elements, document.activeElement, event.shiftKey).focus();
}

function openLayer(layer: HTMLElement): void {
  if (openLayers.length === 0) document.addEventListener('keydown', keepTabInside);
  openLayers.push(layer);
  applyInert();
}

function closeLayer(layer: HTMLElement): void {
  openLayers.splice(openLayers.indexOf(layer), 1);
  if (openLayers.length === 0) document.removeEventListener('keydown', keepTabInside);
  applyInert();
}

export interface ModalDialogProps {
  box: {
    ref: RefObject<HTMLDivElement | null>;
    role: 'dialog';
    'aria-modal': true;
    'aria-labelledby': string;
  };
  title: { ref: RefObject<HTMLDivElement | null>; id: string; tabIndex: -1 };
}

/** Props for the dialog's box and its title; the box's parent is the dialog's layer. */
export function useModalDialog(open: boolean): ModalDialogProps {
  const titleId = useId();
  const boxRef = useRef<HTMLDivElement>(null);
  const titleRef = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const layer = boxRef.current?.parentElement;
    if (!open || !layer) return;
    const opener = document.activeElement;
    openLayer(layer);
    titleRef.current?.focus();
    return () => {
      const focusWasInside = layer.contains(document.activeElement) || document.activeElement === document.body;
      closeLayer(layer);
      if (focusWasInside && opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, [open]);

  return {
    box: { ref: boxRef, role: 'dialog', 'aria-modal': true, 'aria-labelledby': titleId },
    title: { ref: titleRef, id: titleId, tabIndex: -1 },
  };
}
