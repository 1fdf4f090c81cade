// Releases an object address once the state that held it takes another value, and at unmount.
import { useEffect } from 'react';

export function useObjectUrlRelease(url: string): void {
  useEffect(() => {
    if (!url) return undefined;
    return () => URL.revokeObjectURL(url);
  }, [url]);
}
