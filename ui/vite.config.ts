/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The service address is fixed when the page is built: ORVANTA_SERVICE_URL, else the stand-in on loopback.
const serviceBaseUrl = (process.env.ORVANTA_SERVICE_URL ?? 'http://127.0.0.1:8765').replace(/\/+$/, '');

export default defineConfig({
  plugins: [react()],
  define: {
    __SERVICE_BASE_URL__: JSON.stringify(serviceBaseUrl),
  },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./src/test/setup.ts'],
    include: ['src/**/*.test.{ts,tsx}'],
  },
});
