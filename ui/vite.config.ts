/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The service address is fixed when the page is built: ORVANTA_SERVICE_URL, else the stand-in on loopback.
const serviceBaseUrl = (process.env.ORVANTA_SERVICE_URL ?? 'http://127.0.0.1:8765').replace(/\/+$/, '');

// A script loaded only when first needed (the ZIP library, the crop component) is named after its package.
function packageOf(moduleId: string | null): string | null {
  return moduleId?.match(/\/node_modules\/((?:@[^/]+\/)?[^/]+)\//)?.[1].replace('/', '-') ?? null;
}

export default defineConfig({
  plugins: [react()],
  define: {
    __SERVICE_BASE_URL__: JSON.stringify(serviceBaseUrl),
  },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    rollupOptions: {
      output: {
        chunkFileNames: (chunk) => `assets/${packageOf(chunk.facadeModuleId) ?? chunk.name}-[hash].js`,
      },
    },
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./src/test/setup.ts'],
    include: ['src/**/*.test.{ts,tsx}'],
  },
});
