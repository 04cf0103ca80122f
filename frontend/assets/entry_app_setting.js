// The settings page (a stub until the small pages are built).
import { closeWindow } from './elements_shell.js';

document.getElementById('close').addEventListener('click', closeWindow);
