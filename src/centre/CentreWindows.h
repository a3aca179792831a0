#pragma once

class WindowRegistry;

// Registers the centre-operation windows for the main window: "TfmLecture",
// "TfmCashInOut", "TfmProductSale" and "TfmToday" (tabs) and the modal "TfmLockerManager".
void registerCentreWindows(WindowRegistry &registry);
