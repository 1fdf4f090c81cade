import type { ResultRecord, Screen } from '../../screen/types';
import { deleteResult } from './deleteResult';
import { saveAllToFolder } from './saveAllToFolder';
import { saveOneResult } from './saveOneResult';
import { saveResultsZip } from './saveResultsZip';

export interface ResultOps {
  deleteResult(id: string): void;
  saveOneResult(record: ResultRecord): Promise<void>;
  saveAllToFolder(): Promise<void>;
  saveResultsZip(): Promise<void>;
}

export function createResultOps(screen: Screen): ResultOps {
  return {
    deleteResult: (id) => deleteResult(screen, id),
    saveOneResult: (record) => saveOneResult(screen, record),
    saveAllToFolder: () => saveAllToFolder(screen),
    saveResultsZip: () => saveResultsZip(screen),
  };
}
