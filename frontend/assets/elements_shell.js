// Window-level helpers shared by the document page and the settings page.
import { invoke } from './elements.js';

export function closeWindow() {
  return invoke('window.close');
}
