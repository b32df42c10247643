// Entry point of the editor page: runs the same in the desktop host and in a plain browser.
const inHost = typeof window.TaveluneHost === 'object' && window.TaveluneHost !== null;
document.documentElement.dataset.host = inHost ? 'desktop' : 'browser';
document.getElementById('statusLine').textContent = 'Ready';
if (inHost && typeof window.TaveluneHost.ready === 'function') window.TaveluneHost.ready();
