// The driver library; see driver.h.
