// A form page (a stub until the small pages are built).
import { invoke } from './elements.js';

document.getElementById('close').addEventListener('click', () => invoke('window.close'));
