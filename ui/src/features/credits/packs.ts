// The credit packs: the name sent to the service and the display texts beside it.
export type PackName = '30' | '100' | '300';

export interface CreditPack {
  pack: PackName;
  caption: string;
  value: string;
  buttonText: string;
}

export const creditPacks: readonly CreditPack[] = [
  { pack: '30', caption: 'Starter', value: '30 credits \u2014 5\u20ac', buttonText: '30 credits \u2014 5\u20ac' },
  {
    pack: '100',
    caption: 'Best Seller',
    value: '100 credits \u2014 15\u20ac',
    buttonText: '\u2b50 100 credits \u2014 15\u20ac',
  },
  { pack: '300', caption: 'Premium', value: '300 credits \u2014 40\u20ac', buttonText: '300 credits \u2014 40\u20ac' },
];
