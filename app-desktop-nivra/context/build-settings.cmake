# The maker's settings of the build. The values here are placeholders of the right form; a
# release build passes its own with -D (for example -DNIVRA_UPDATER_ENDPOINT=...). The public
# key is well-formed, and its secret key was never kept, so no update can be signed for it.
set(NIVRA_IDENTIFIER "org.example.nivra" CACHE STRING
  "Reverse-domain identifier; names the per-user folders of the application")
set(NIVRA_COMPANY_NAME "Example Software" CACHE STRING "The maker's company name")
set(NIVRA_COMPANY_SHORT_NAME "example" CACHE STRING "The maker's short name, lower case")
set(NIVRA_UPDATER_ENDPOINT "https://updates.example.org/releases/nivra/v1/beta/latest.json"
  CACHE STRING "The update manifest")
set(NIVRA_UPDATER_PUBKEY
  "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgRDYyMkIzMzZDQkI3QTcwQgpSV1FMcDdmTE5yTWkxaEdWb2pEc0g5RU9wSDR6c1B3K1padFNMMDJqY1hHV0dsSWI3MGx5L2NYSQo="
  CACHE STRING "Base64 of the minisign public-key file that signs update packages")
set(NIVRA_TELEMETRY_ENDPOINT "https://telemetry.example.org" CACHE STRING
  "Where usage telemetry is posted")
set(NIVRA_PACKAGE_MAINTAINER "Example Software <packages@example.org>" CACHE STRING
  "The Debian package's maintainer: name and e-mail address")
set(NIVRA_FEEDBACK_ENDPOINT "https://feedback.example.org" CACHE STRING
  "Where user feedback is posted")
