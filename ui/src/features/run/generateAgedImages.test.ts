import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { automaticAges } from '../ages/ages';
import { loadImage } from '../photo/loadImage';
import { progressPercent } from './progress';
import { logout } from '../session/logout';
import { submitAuth } from '../session/submitAuth';
import { installFakeBridge, removeFakeBridge } from '../../test/fakeBridge';
import { deferred, type FakeAnswer } from '../../test/fakeService';
import { imageAnswer, imageHost, passPause, photo, runToEnd, sentAge, setUpRun, signedIn } from '../../test/runFixture';

vi.mock('../photo/loadImage', () => ({ loadImage: vi.fn() }));
const loadImageMock = vi.mocked(loadImage);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  vi.setSystemTime(new Date('2026-12-16T01:00:00Z'));
  loadImageMock.mockReset();
  loadImageMock.mockImplementation(async () => new Image());
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('guards', () => {
  const photoless = { croppedFile: null };
  it.each([
    ['no token', { token: '' }, [60], 'Please sign in first.'],
    ['no account shown', { user: null }, [60], 'Please sign in first.'],
    ['not signed in and no photo: sign-in comes first', { token: '', ...photoless }, [60], 'Please sign in first.'],
    ['no cropped photo', photoless, [60], 'Add and crop a photo first.'],
    ['no target age', {}, [], 'No valid output ages.'],
    ['no photo and no age: the photo comes first', photoless, [], 'Add and crop a photo first.'],
  ])('%s: alert only', async (_, state, ages, text) => {
    const { fake, opsOf, alert, service } = setUpRun({ state, ages });
    await opsOf().generateAgedImages();
    expect(alert.mock.calls).toEqual([[text]]);
    expect(fake.state.statusText).toBe('Ready.');
    expect(fake.history('isGenerating')).toEqual([]);
    expect(fake.state.creditsModalOpen).toBe(false);
    expect(service.requests).toEqual([]);
  });

  it.each([0, -2])('a shown balance of %s opens the credits dialog without an alert or a run', async (credits) => {
    const { fake, opsOf, alert, service } = setUpRun({
      state: { user: { email: 'a@b.c', credits }, croppedFile: null },
    });
    await opsOf().generateAgedImages();
    expect(fake.state.creditsModalOpen).toBe(true);
    expect(fake.state.statusText).toBe('No credits available.');
    expect(alert).not.toHaveBeenCalled();
    expect(fake.history('isGenerating')).toEqual([]);
    expect(service.requests).toEqual([]);
  });
});

describe('a run', () => {
  it('sends one request per age, each after its pause, with the photo, the age and the token', async () => {
    const { fake, opsOf, service, refreshProfile } = setUpRun({ ages: [60, 62.5] });
    const done = opsOf().generateAgedImages();
    expect(fake.state.isGenerating).toBe(true);
    expect(fake.state.statusText).toBe('Waiting 2s before image 1/2...');

    await vi.advanceTimersByTimeAsync(1999);
    expect(service.requests).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(service.requestsTo('POST /age')).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1999);
    expect(service.requestsTo('POST /age')).toHaveLength(1);
    await runToEnd(done);

    const sent = service.requestsTo('POST /age');
    expect(sent.map(sentAge)).toEqual(['60', '62.5']);
    for (const request of sent) {
      expect(request.headers.authorization).toBe('Bearer token-1');
      expect(request.form?.map(([name]) => name)).toEqual(['file', 'age']);
      expect(request.form?.[0][1]).toEqual({ filename: 'cropped-portrait.png', type: 'image/png', size: photo.size });
    }
    expect(fake.state.results.map((r) => r.age)).toEqual([60, 62.5]);
    expect(fake.state.statusText).toBe('Generation finished: 2 image(s).');
    expect(fake.state.isGenerating).toBe(false);
    expect(fake.refs.currentRun.current).toBeNull();
    expect(refreshProfile).toHaveBeenCalledWith('token-1');
  });

  it('empties the results at its start and keeps what it took at its start', async () => {
    const old = { id: 'old', age: 30, imageUrl: 'x', filename: 'old.png' };
    const { fake, opsOf, service } = setUpRun({ ages: [60, 80], state: { results: [old] } });
    const done = opsOf().generateAgedImages();
    expect(fake.state.results).toEqual([]);
    // The screen changes meanwhile; the run goes on with its own token and photo.
    fake.state.token = 'token-2';
    fake.state.croppedFile = null;
    await runToEnd(done);
    expect(service.requestsTo('POST /age').map((r) => r.headers.authorization)).toEqual([
      'Bearer token-1',
      'Bearer token-1',
    ]);
    expect(fake.state.results).toHaveLength(2);
  });

  it('moves the progress as its table says; the box reads 0, 33, 67 and 100 percent', async () => {
    const { fake, opsOf } = setUpRun({ ages: [60, 80, 100] });
    await runToEnd(opsOf().generateAgedImages());
    const seen = fake.history('progress');
    expect(seen).toEqual([
      { completed: 0, total: 3, activeIndex: 1 },
      { completed: 0, total: 3, activeIndex: 1 },
      { completed: 1, total: 3, activeIndex: 2 },
      { completed: 1, total: 3, activeIndex: 2 },
      { completed: 2, total: 3, activeIndex: 3 },
      { completed: 2, total: 3, activeIndex: 3 },
      { completed: 3, total: 3, activeIndex: 3 },
    ]);
    expect([...new Set(seen.map(progressPercent))]).toEqual([0, 33, 67, 100]);
  });

  it('one target age: progress {0,1,1} then {1,1,1}', async () => {
    const { fake, opsOf } = setUpRun({ ages: [60] });
    await runToEnd(opsOf().generateAgedImages());
    expect(fake.history('progress')).toEqual([
      { completed: 0, total: 1, activeIndex: 1 },
      { completed: 0, total: 1, activeIndex: 1 },
      { completed: 1, total: 1, activeIndex: 1 },
    ]);
  });

  it('holds the abort handle only while the request waits for its headers', async () => {
    const { fake, opsOf, service } = setUpRun({ ages: [60] });
    const answer = deferred<FakeAnswer>();
    service.route('POST /age', () => answer.promise);
    const picture = deferred<HTMLImageElement>();
    loadImageMock.mockImplementation(() => picture.promise);
    const done = opsOf().generateAgedImages();
    await passPause();
    const run = fake.refs.currentRun.current;
    expect(run?.abortRequest).toBeInstanceOf(AbortController);
    answer.resolve(imageAnswer(service.requests[0]));
    await vi.advanceTimersByTimeAsync(0);
    expect(loadImageMock).toHaveBeenCalled();
    expect(run?.abortRequest).toBeNull();
    picture.resolve(new Image());
    await runToEnd(done);
  });
});

describe('answers', () => {
  it('adds the time item after "?" or "&", ending in "_" and the position', async () => {
    const urls = ['https://images.test/a.png', 'https://images.test/b.png?sig=1', 'https://images.test/c?'];
    const { fake, opsOf, service } = setUpRun({ ages: [60, 80, 100] });
    let call = 0;
    service.route('POST /age', (request) => imageAnswer(request, { image_url: urls[call++] }));
    await runToEnd(opsOf().generateAgedImages());
    const now = new Date('2026-12-16T01:00:00Z').getTime();
    const shown = fake.state.results.map((r) => r.imageUrl);
    expect(shown[0]).toMatch(/^https:\/\/images\.test\/a\.png\?t=(\d+)_0$/);
    expect(shown[1]).toMatch(/^https:\/\/images\.test\/b\.png\?sig=1&t=(\d+)_1$/);
    expect(shown[2]).toMatch(/^https:\/\/images\.test\/c\?&t=(\d+)_2$/);
    for (const [position, url] of shown.entries()) {
      expect(Number(url.split('t=')[1].split('_')[0])).toBe(now + 2000 * (position + 1));
    }
    expect(loadImageMock.mock.calls.map(([url]) => url)).toEqual(shown);
  });

  it.each([
    ['nothing but the address', {}, { age: 40, filename: 'aged-40.png', filePath: undefined }],
    [
      'nulls',
      { age: null, filename: null, file_path: null },
      { age: 40, filename: 'aged-40.png', filePath: undefined },
    ],
    ['another age, no file name', { age: 41 }, { age: 41, filename: 'aged-40.png', filePath: undefined }],
    ['an empty file name', { filename: '' }, { age: 40, filename: '', filePath: undefined }],
    ['everything', { age: 41, filename: 'x.png', file_path: '' }, { age: 41, filename: 'x.png', filePath: '' }],
  ])('record from %s', async (_, keys, expected) => {
    const { fake, opsOf, service } = setUpRun({ ages: [40] });
    service.route('POST /age', () => ({ json: { image_url: `${imageHost}/p.png`, ...keys } }));
    await runToEnd(opsOf().generateAgedImages());
    const [record] = fake.state.results;
    expect({ age: record.age, filename: record.filename, filePath: record.filePath }).toEqual(expected);
    expect('filePath' in record).toBe(expected.filePath !== undefined);
    expect(record.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it('gives every record its own id', async () => {
    const { fake, opsOf } = setUpRun({ ages: [60, 80, 100] });
    await runToEnd(opsOf().generateAgedImages());
    expect(new Set(fake.state.results.map((r) => r.id)).size).toBe(3);
  });

  it('follows the balance the service sends, else counts down', async () => {
    const { fake, opsOf, service } = setUpRun({ ages: [60, 80, 100] });
    const remaining = [7, null, undefined];
    let call = 0;
    service.route('POST /age', (request) => imageAnswer(request, { credits_remaining: remaining[call++] }));
    await runToEnd(opsOf().generateAgedImages());
    expect(fake.history('user').map((u) => u?.credits)).toEqual([7, 6, 5]);
  });
});

describe('credits', () => {
  it('a balance of 3 over the 25 automatic ages: three images, then the dialog without a request', async () => {
    const { fake, opsOf, service, refreshProfile } = setUpRun({
      ages: automaticAges(24),
      state: { user: { email: 'ada@example.com', credits: 3 } },
    });
    expect(automaticAges(24)).toHaveLength(25);
    await runToEnd(opsOf().generateAgedImages());
    expect(service.requestsTo('POST /age').map(sentAge)).toEqual(['27', '30', '33']);
    expect(fake.state.results).toHaveLength(3);
    expect(fake.state.creditsModalOpen).toBe(true);
    expect(fake.state.statusText).toBe('Generation stopped: credits exhausted.');
    expect(fake.state.user?.credits).toBe(0);
    expect(refreshProfile).toHaveBeenCalledWith('token-1');
  });

  it('credits_remaining 0: the image is kept and no further request goes out', async () => {
    const { fake, opsOf, service } = setUpRun({ ages: [60, 80] });
    service.route('POST /age', (request) => imageAnswer(request, { credits_remaining: 0 }));
    await runToEnd(opsOf().generateAgedImages());
    expect(service.requestsTo('POST /age')).toHaveLength(1);
    expect(fake.state.results).toHaveLength(1);
    expect(fake.state.creditsModalOpen).toBe(true);
    expect(fake.state.statusText).toBe('Generation stopped: credits exhausted.');
  });

  it.each([
    ['402 with a JSON body', { status: 402, json: { detail: 'pay' } }],
    ['402 with an empty object', { status: 402, json: {} }],
    ['400 with the code', { status: 400, json: { code: 'INSUFFICIENT_CREDITS' } }],
  ])('%s on the first age: balance 0, the dialog, the profile refreshed', async (_, answer) => {
    const { fake, opsOf, service, refreshProfile, alert, consoleError } = setUpRun({ ages: [60, 80] });
    service.route('POST /age', answer);
    await runToEnd(opsOf().generateAgedImages());
    expect(service.requestsTo('POST /age')).toHaveLength(1);
    expect(fake.state.results).toEqual([]);
    expect(fake.state.user?.credits).toBe(0);
    expect(fake.state.creditsModalOpen).toBe(true);
    expect(fake.state.statusText).toBe('Credits required to continue.');
    expect(refreshProfile).toHaveBeenCalledWith('token-1');
    expect(alert).not.toHaveBeenCalled();
    expect(consoleError).toHaveBeenCalledWith('AGE API ERROR:', answer.status, answer.json);
  });
});

describe('the error path', () => {
  const failures: Array<[string, FakeAnswer | 'no picture' | 'picture fails', string | null]> = [
    ['a 402 without a JSON body', { status: 402, raw: 'Payment Required' }, null],
    ['a success whose body is not JSON', { status: 200, raw: '<html>' }, null],
    ['no connection', 'unreachable', null],
    ['500 with detail and error', { status: 500, json: { detail: 'the detail', error: 'the error' } }, 'the detail'],
    ['500 with an empty detail and an error', { status: 500, json: { detail: '', error: 'the error' } }, 'the error'],
    ['500 without either', { status: 500, json: {} }, 'Backend error for age 80'],
    ['an answer without image_url', 'no picture', null],
    ['a picture that does not load', 'picture fails', null],
  ];

  it.each(failures)(
    '%s at the second age keeps the first record and refreshes nothing',
    async (_, failure, message) => {
      const { fake, opsOf, service, refreshProfile, alert, consoleError } = setUpRun({ ages: [60, 80, 100] });
      service.route('POST /age', (request) => {
        if (sentAge(request) === '60') return imageAnswer(request);
        if (failure === 'no picture') return { json: { age: 80 } };
        if (failure === 'picture fails') {
          loadImageMock.mockRejectedValueOnce(new Error('picture did not load'));
          return imageAnswer(request);
        }
        return failure;
      });
      await runToEnd(opsOf().generateAgedImages());

      expect(service.requestsTo('POST /age')).toHaveLength(2);
      expect(fake.state.results.map((r) => r.age)).toEqual([60]);
      expect(fake.state.statusText).toBe('Error during generation.');
      expect(alert.mock.calls).toEqual([['The backend is not responding correctly.']]);
      expect(fake.state.creditsModalOpen).toBe(false);
      expect(fake.state.isGenerating).toBe(false);
      expect(refreshProfile).not.toHaveBeenCalled();
      const logged = consoleError.mock.calls.find(([label]) => label === 'HANDLE GENERATE ERROR:');
      expect(logged).toBeDefined();
      if (message) expect((logged?.[1] as Error).message).toBe(message);
    },
  );

  it('a failing profile refresh after the run changes nothing', async () => {
    const { fake, opsOf, refreshProfile, alert } = setUpRun({ ages: [60] });
    refreshProfile.mockRejectedValue(new Error('down'));
    await runToEnd(opsOf().generateAgedImages());
    expect(fake.state.statusText).toBe('Generation finished: 1 image(s).');
    expect(alert).not.toHaveBeenCalled();
  });
});

describe('Stop', () => {
  it('in the pause: idle at once, no request, then the kept count', async () => {
    const { fake, opsOf, service, refreshProfile } = setUpRun();
    const ops = opsOf();
    const done = ops.generateAgedImages();
    await vi.advanceTimersByTimeAsync(500);
    ops.stopGeneration();
    expect(fake.state.isGenerating).toBe(false);
    expect(fake.state.statusText).toBe('Generation stopped.');
    await vi.advanceTimersByTimeAsync(1499);
    expect(fake.state.statusText).toBe('Generation stopped.');
    await runToEnd(done);
    expect(service.requests).toEqual([]);
    expect(fake.state.statusText).toBe('Generation stopped. 0 image(s) kept.');
    expect(fake.state.isGenerating).toBe(false);
    expect(refreshProfile).toHaveBeenCalledWith('token-1');
  });

  it('during a request: the request is aborted and its age not counted', async () => {
    const { fake, opsOf, service } = setUpRun();
    service.route('POST /age', (request) =>
      sentAge(request) === '60' ? imageAnswer(request) : new Promise<FakeAnswer>(() => {}),
    );
    const ops = opsOf();
    const done = ops.generateAgedImages();
    await passPause();
    await passPause();
    const second = service.requests[1];
    expect(second.signal?.aborted).toBe(false);
    ops.stopGeneration();
    expect(second.signal?.aborted).toBe(true);
    await runToEnd(done);
    expect(service.requests).toHaveLength(2);
    expect(fake.state.results).toHaveLength(1);
    expect(fake.state.statusText).toBe('Generation stopped. 1 image(s) kept.');
  });

  it('while the picture loads: that image is still added and counted', async () => {
    const { fake, opsOf, service } = setUpRun();
    const picture = deferred<HTMLImageElement>();
    loadImageMock.mockImplementationOnce(() => picture.promise);
    const ops = opsOf();
    const done = ops.generateAgedImages();
    await passPause();
    expect(loadImageMock).toHaveBeenCalledTimes(1);
    ops.stopGeneration();
    expect(service.requests[0].signal?.aborted).toBe(false);
    picture.resolve(new Image());
    await runToEnd(done);
    expect(service.requests).toHaveLength(1);
    expect(fake.state.results).toHaveLength(1);
    expect(fake.state.statusText).toBe('Generation stopped. 1 image(s) kept.');
  });

  it('wins over the lack of credits in the final text', async () => {
    const { fake, opsOf, service } = setUpRun();
    const answer = deferred<FakeAnswer>();
    service.route('POST /age', () => answer.promise);
    const ops = opsOf();
    const done = ops.generateAgedImages();
    await passPause();
    // As if the answer's status and headers were in, so Stop can no longer abort it.
    fake.refs.currentRun.current!.abortRequest = null;
    ops.stopGeneration();
    answer.resolve({ status: 402, json: {} });
    await runToEnd(done);
    expect(fake.state.statusText).toBe('Generation stopped. 0 image(s) kept.');
  });

  it('then Generate within 2 s: the old run touches nothing of the new one', async () => {
    const { fake, opsOf, service, refreshProfile } = setUpRun();
    const picture = deferred<HTMLImageElement>();
    loadImageMock.mockImplementationOnce(() => picture.promise);
    const first = opsOf([60, 80, 100]);
    const firstDone = first.generateAgedImages();
    await passPause(); // first run: request 60 answered, its picture loading
    first.stopGeneration();

    const second = opsOf([50]);
    const secondDone = second.generateAgedImages();
    expect(fake.state.statusText).toBe('Waiting 2s before image 1/1...');
    picture.resolve(new Image()); // the old run's picture arrives after the new start
    await vi.advanceTimersByTimeAsync(0);
    await firstDone;

    expect(fake.state.results).toEqual([]);
    expect(fake.state.isGenerating).toBe(true);
    expect(fake.state.statusText).toBe('Waiting 2s before image 1/1...');
    expect(fake.state.progress).toEqual({ completed: 0, total: 1, activeIndex: 1 });
    expect(refreshProfile).not.toHaveBeenCalled();

    await runToEnd(secondDone);
    expect(service.requestsTo('POST /age').map(sentAge)).toEqual(['60', '50']);
    expect(fake.state.results.map((r) => r.age)).toEqual([50]);
    expect(fake.state.statusText).toBe('Generation finished: 1 image(s).');
    expect(refreshProfile).toHaveBeenCalledTimes(1);
  });

  it('then Generate while the old run is still in its pause: the old run sends nothing more', async () => {
    const { fake, opsOf, service } = setUpRun();
    const first = opsOf([60, 80, 100]);
    const firstDone = first.generateAgedImages();
    await vi.advanceTimersByTimeAsync(1000);
    first.stopGeneration();
    const secondDone = opsOf([50]).generateAgedImages();
    await runToEnd(Promise.all([firstDone, secondDone]).then(() => undefined));
    expect(service.requestsTo('POST /age').map(sentAge)).toEqual(['50']);
    expect(fake.history('isGenerating')).toEqual([true, false, true, false]);
  });

  it('then Reset within 2 s: "Reset done." stays and no request goes out', async () => {
    const { fake, opsOf, service, refreshProfile } = setUpRun();
    const ops = opsOf();
    const done = ops.generateAgedImages();
    await vi.advanceTimersByTimeAsync(1000);
    ops.stopGeneration();
    opsOf().resetAll();
    await runToEnd(done);
    expect(service.requests).toEqual([]);
    expect(fake.state.statusText).toBe('Reset done.');
    expect(fake.state.progress).toEqual({ completed: 0, total: 0, activeIndex: 0 });
    expect(refreshProfile).not.toHaveBeenCalled();
  });
});

describe('changes made on the screen during a run', () => {
  type RunScreen = ReturnType<typeof setUpRun>['fake'];
  // The run writes into the latest value of results and account, never into what it saw at its start.
  it.each([
    {
      change: 'a crop empties the results',
      apply: (fake: RunScreen) => fake.screen().set.setResults([]),
      check: (fake: RunScreen) => expect(fake.state.results.map((r) => r.age)).toEqual([80]),
    },
    {
      change: 'a poll replaces the account',
      apply: (fake: RunScreen) => fake.screen().set.setUser({ email: 'ada@example.org', credits: 40 }),
      check: (fake: RunScreen) => expect(fake.state.user).toEqual({ email: 'ada@example.org', credits: 8 }),
    },
  ])('$change between two images: the second applies to it', async ({ apply, check }) => {
    const { fake, opsOf } = setUpRun({ ages: [60, 80] });
    const done = opsOf().generateAgedImages();
    await passPause();
    expect(fake.state.results).toHaveLength(1);
    apply(fake);
    await runToEnd(done);
    check(fake);
  });
});

describe('a sign-out during a run', () => {
  beforeEach(() => {
    installFakeBridge();
  });
  afterEach(() => removeFakeBridge());

  async function signOut(fake: ReturnType<typeof setUpRun>['fake']) {
    await logout(fake.screen());
    expect(fake.state.user).toBeNull();
  }

  it('in the pause: no further request and nothing comes back on screen', async () => {
    const { fake, opsOf, service, refreshProfile, alert } = setUpRun();
    const done = opsOf().generateAgedImages();
    await vi.advanceTimersByTimeAsync(1000);
    await signOut(fake);
    await runToEnd(done);
    expect(service.requests).toEqual([]);
    expect(fake.state.user).toBeNull();
    expect(fake.state.statusText).toBe('Disconnected.');
    expect(fake.state.isGenerating).toBe(false);
    expect(refreshProfile).not.toHaveBeenCalled();
    expect(alert).not.toHaveBeenCalled();
  });

  it.each([
    ['in the pause', () => new Promise<FakeAnswer>(() => {}), 1000, 0],
    ['during its request', () => new Promise<FakeAnswer>(() => {}), 2000, 1],
  ] as Array<[string, () => Promise<FakeAnswer>, number, number]>)(
    '%s: the request is aborted and the screen is idle at once',
    async (_, answer, after, sent) => {
      const { fake, opsOf, service } = setUpRun();
      service.route('POST /age', answer);
      const done = opsOf().generateAgedImages();
      await vi.advanceTimersByTimeAsync(after);
      expect(service.requests).toHaveLength(sent);
      await signOut(fake);
      expect(fake.state.isGenerating).toBe(false);
      expect(service.requests.every((request) => request.signal?.aborted)).toBe(true);
      expect(fake.refs.currentRun.current).toBeNull();
      await runToEnd(done);
      expect(service.requests).toHaveLength(sent);
      expect(fake.state.statusText).toBe('Disconnected.');
    },
  );

  it.each([
    ['an image', undefined],
    ['an exhausted balance', { status: 402, json: {} }],
    ['a failure', { status: 500, json: { detail: 'x' } }],
  ] as Array<[string, FakeAnswer | undefined]>)(
    'answered after it with %s: no record, balance, dialog or alert',
    async (_, failure) => {
      const { fake, opsOf, service, refreshProfile, alert } = setUpRun();
      const answer = deferred<FakeAnswer>();
      service.route('POST /age', () => answer.promise);
      const done = opsOf().generateAgedImages();
      await passPause();
      await signOut(fake);
      answer.resolve(failure ?? imageAnswer(service.requests[0], { credits_remaining: 4 }));
      await runToEnd(done);
      expect(service.requests).toHaveLength(1);
      expect(loadImageMock).not.toHaveBeenCalled();
      expect(fake.state.results).toEqual([]);
      expect(fake.state.user).toBeNull();
      expect(fake.state.creditsModalOpen).toBe(false);
      expect(fake.state.statusText).toBe('Disconnected.');
      expect(fake.state.isGenerating).toBe(false);
      expect(refreshProfile).not.toHaveBeenCalled();
      expect(alert).not.toHaveBeenCalled();
    },
  );
});

describe('a sign-in by the form that answers during a run started from the remembered card', () => {
  beforeEach(() => {
    installFakeBridge();
  });
  afterEach(() => removeFakeBridge());

  it('leaves the run going to its final status and its profile refresh', async () => {
    const { fake, opsOf, service, refreshProfile } = setUpRun({
      state: { email: 'ada@example.com', password: 'secret' },
    });
    service.route('POST /login', { json: { access_token: 'token-2', user: { email: 'ada@example.com', credits: 9 } } });
    const done = opsOf().generateAgedImages();
    await passPause();
    await submitAuth(fake.screen());
    expect(fake.state.token).toBe('token-2');
    await runToEnd(done);
    expect(service.requestsTo('POST /age').map((r) => r.headers.authorization)).toEqual(
      Array(3).fill('Bearer token-1'),
    );
    expect(fake.state.results.map((r) => r.age)).toEqual([60, 80, 100]);
    expect(fake.state.statusText).toBe('Generation finished: 3 image(s).');
    expect(fake.state.isGenerating).toBe(false);
    expect(refreshProfile).toHaveBeenCalledWith('token-1');
  });
});

describe('resetAll', () => {
  it('returns the configuration to its first state and leaves the account alone', () => {
    const revoke = vi.fn();
    vi.stubGlobal('URL', Object.assign(URL, { revokeObjectURL: revoke }));
    const input = document.createElement('input');
    input.type = 'file';
    const { fake, opsOf } = setUpRun({
      state: {
        ...signedIn,
        currentAge: 40,
        ageMode: 'custom',
        customAgesText: '50',
        previewUrl: 'blob:preview',
        sourceUrl: 'blob:source',
        results: [{ id: 'a', age: 50, imageUrl: 'x', filename: 'a.png' }],
        cropModalOpen: true,
        crop: { x: 3, y: 4 },
        zoom: 2,
        croppedAreaPixels: { x: 1, y: 2, width: 3, height: 4 },
        progress: { completed: 3, total: 3, activeIndex: 3 },
        creditsModalOpen: true,
        isSaving: true,
        email: 'typed@example.com',
      },
    });
    fake.refs.fileInput.current = input;
    Object.defineProperty(input, 'value', { value: 'C:\\fakepath\\me.png', writable: true });
    opsOf().resetAll();

    expect(fake.state).toMatchObject({
      currentAge: 24,
      ageMode: 'automatic',
      customAgesText: '60 80 100',
      croppedFile: null,
      previewUrl: '',
      sourceUrl: '',
      results: [],
      statusText: 'Reset done.',
      cropModalOpen: false,
      crop: { x: 0, y: 0 },
      zoom: 1,
      croppedAreaPixels: null,
      progress: { completed: 0, total: 0, activeIndex: 0 },
      token: 'token-1',
      user: signedIn.user,
      creditsModalOpen: true,
      isSaving: true,
      email: 'typed@example.com',
    });
    expect(revoke.mock.calls).toEqual([['blob:preview'], ['blob:source']]);
    expect(input.value).toBe('');
  });
});
