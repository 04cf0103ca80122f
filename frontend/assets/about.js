// The about page: the application's name, version, build and profile from the window's init
// constants. Escape closes the window.
import { KeyListener, closeCurrentWindow, setValueById } from './elements.js';

// A beta build says so in its version already; any other profile is named after the date.
function profileText(profile) {
  return profile === 'beta' ? '' : `|  ${profile}`;
}

new KeyListener(new Map([['escape', () => closeCurrentWindow()]])).start();

document.addEventListener('DOMContentLoaded', () => {
  setValueById('app-name', APP_NAME);
  setValueById('version', APP_VERSION);
  setValueById('build-number', APP_BUILD_NUMBER);
  setValueById('build-date', APP_BUILD_DATE);
  setValueById('profile', profileText(APP_PROFILE));
});
