import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPublishPlace, setPublishPlace, storedPublishPlace } from '../../../page/model/publish-place.js';

const withPlace = (publish) => ({ site: { settings: publish === undefined ? {} : { publish } } });

test('the publishing place: absent by default, read with fallbacks, stored in its shortest form', () => {
  assert.equal(readPublishPlace(withPlace()), null);
  assert.equal(readPublishPlace(withPlace('sftp://x')), null);
  assert.equal(readPublishPlace(withPlace({ server: '  ' })), null);
  assert.deepEqual(readPublishPlace(withPlace({ server: 'a.com', user: 'me' })), {
    kind: 'sftp',
    server: 'a.com',
    port: 22,
    user: 'me',
    folder: '',
    keyFile: '',
  });
  assert.deepEqual(
    readPublishPlace(withPlace({ kind: 'telnet', server: 'a.com', port: 99999, user: 7, keyFile: '/k' })),
    { kind: 'sftp', server: 'a.com', port: 22, user: '', folder: '', keyFile: '/k' },
  );
  assert.equal(readPublishPlace(withPlace({ kind: 'ftps', server: 'a.com', keyFile: '/k' })).keyFile, '');

  const place = { kind: 'ftps', server: ' a.com ', port: 21, user: 'me', folder: '', keyFile: '/k', password: 'x' };
  assert.deepEqual(storedPublishPlace(place), { kind: 'ftps', server: 'a.com', user: 'me' });
  const project = withPlace();
  assert.equal(setPublishPlace(project, place), true);
  assert.equal(setPublishPlace(project, place), false, 'the same place is no change');
  assert.ok(!JSON.stringify(project).includes('password'));
  assert.deepEqual(readPublishPlace(project), {
    kind: 'ftps',
    server: 'a.com',
    port: 21,
    user: 'me',
    folder: '',
    keyFile: '',
  });
});
