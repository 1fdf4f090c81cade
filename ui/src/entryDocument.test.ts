// Builds the page in memory and reads the entry document that the program embeds.
import path from 'node:path';
import { build, type Rollup } from 'vite';
import { beforeAll, describe, expect, it } from 'vitest';

const root = path.resolve(__dirname, '..');
let entry: Document;
let bundleFiles: string[];

beforeAll(async () => {
  const output = (await build({ root, logLevel: 'silent', build: { write: false } })) as Rollup.RollupOutput;
  bundleFiles = output.output.map((file) => file.fileName);
  const html = output.output.find((file) => file.fileName === 'index.html') as Rollup.OutputAsset;
  entry = new DOMParser().parseFromString(String(html.source), 'text/html');
}, 60_000);

function describeElement(element: Element): string {
  const attributes = Array.from(element.attributes)
    .map((attribute) => `${attribute.name}=${attribute.value.replace(/index-[\w-]+\./, 'index-<hash>.')}`)
    .sort();
  return [element.tagName.toLowerCase(), ...attributes].join(' ');
}

describe('the built entry document', () => {
  it('is an HTML5 document in English', () => {
    expect(entry.doctype?.name).toBe('html');
    expect(entry.documentElement.lang).toBe('en');
  });

  it('holds the head in order, naming the hashed bundle and style sheet', () => {
    const expected = [
      'meta charset=UTF-8',
      'link href=/orvanta.svg rel=icon type=image/svg+xml',
      'meta content=width=device-width, initial-scale=1.0 name=viewport',
      'title',
      'script crossorigin= src=/assets/index-<hash>.js type=module',
    ];
    // The style sheet is linked once the page has styles to bundle.
    if (bundleFiles.some((file) => /^assets\/index-[\w-]+\.css$/.test(file))) {
      expected.push('link crossorigin= href=/assets/index-<hash>.css rel=stylesheet');
    }
    expect(Array.from(entry.head.children).map(describeElement)).toEqual(expected);
    expect(entry.title).not.toBe('');
    for (const element of entry.head.querySelectorAll('script[src], link[rel=stylesheet]')) {
      const name = (element.getAttribute('src') ?? element.getAttribute('href'))!.slice(1);
      expect(bundleFiles).toContain(name);
    }
  });

  it('has one empty root element in the body and nothing else', () => {
    expect(Array.from(entry.body.children).map(describeElement)).toEqual(['div id=root']);
    expect(entry.body.innerHTML.trim()).toBe('<div id="root"></div>');
  });
});
