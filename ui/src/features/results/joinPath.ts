/** The folder, a separator unless it already ends in one, then the name; nothing is normalised. */
export function joinPath(folder: string, name: string): string {
  const separator = folder.includes('\\') ? '\\' : '/';
  const endsInSeparator = folder.endsWith('/') || folder.endsWith('\\');
  return endsInSeparator ? folder + name : folder + separator + name;
}
