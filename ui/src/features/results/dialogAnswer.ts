/** The path a dialog gave; none when it was cancelled (null, empty, or a list of paths). */
export function chosenPath(answer: string | string[] | null | undefined): string | null {
  return typeof answer === 'string' && answer !== '' ? answer : null;
}
