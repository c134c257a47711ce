/*
 * Draws made-up racers from tables of countries, languages and gamer words. Next settles on a
 * country, then asks Name for candidates until one is short enough and new; Name picks a language
 * and a style, and hands its largest share of draws to Tag. Name and Tag may therefore return
 * something unusable, and the check stays in one place. The choices all come from the one random
 * member, so the number and order of draws, and the order of the table entries, decide which
 * racers a seed gives: changing either changes them.
 */
#include "race/RacerNames.h"

#include <algorithm>
#include <cctype>

namespace {

// Names are plain ASCII: people type them that way on a phone keyboard, and every font has them.
struct Language {
  // Each list needs at least one entry, since pick draws an index from 0 to size - 1. Where
  // feminineFamily is set, the last letter of the given name also decides the form of the family
  // name.
  std::vector<const char*> given;
  // Entries may hold a space or a hyphen, as "de Jong" and "Al-Harbi" do. The full-name style
  // keeps them and the dotted style strips them.
  std::vector<const char*> family;
  // An entry listed twice is twice as likely: "to" fills 2 of the 14 Spanish places. No entry is
  // longer than four letters, which keeps the longest nickname within MAX_NAME_LENGTH.
  std::vector<const char*> syllables;  // for invented nicknames
  bool familyFirst = false;           // "Kim Minjun"
  bool feminineFamily = false;        // Ivanov -> Ivanova, Kowalski -> Kowalska for given names in -a
};

const Language ENGLISH{
    {"James", "Emma", "Liam", "Olivia", "Noah", "Ava", "Mason", "Chloe", "Ethan", "Grace", "Jack", "Lily", "Ryan",
     "Zoe", "Tyler", "Hannah", "Connor", "Megan", "Dylan", "Amber", "Logan", "Jade", "Caleb", "Ruby", "Owen", "Paige",
     "Kyle", "Holly", "Brandon", "Sophie", "Mike", "Jess"},
    {"Smith", "Jones", "Miller", "Brown", "Taylor", "Walker", "Hughes", "Carter", "Parker", "Bennett", "Cooper", "Reed",
     "Hayes", "Turner", "Price", "Murphy", "Kelly", "Ward", "Fisher", "Baker", "Quinn", "Shaw"},
    {"ja", "ke", "ty", "ler", "bra", "den", "ro", "sy", "mac", "kin", "dy", "lan", "bo", "rex", "zak"}};
const Language SPANISH{
    {"Alejandro", "Lucia", "Mateo", "Sofia", "Diego", "Valentina", "Javier", "Camila", "Pablo", "Carmen", "Santiago",
     "Paula", "Andres", "Elena", "Martin", "Isabel", "Nicolas", "Julieta", "Raul", "Marta", "Hugo", "Ximena"},
    {"Garcia", "Lopez", "Martinez", "Sanchez", "Perez", "Gomez", "Diaz", "Torres", "Ramirez", "Flores", "Romero",
     "Navarro", "Herrera", "Castro", "Vargas", "Ruiz"},
    {"pa", "co", "chi", "to", "lu", "na", "ro", "mi", "gue", "li", "to", "ra", "ma", "nu"}};
const Language PORTUGUESE{
    {"Joao", "Gabriel", "Lucas", "Pedro", "Rafael", "Thiago", "Felipe", "Bruno", "Ana", "Beatriz", "Larissa", "Mariana",
     "Juliana", "Camila", "Leticia", "Fernanda", "Caio", "Vinicius"},
    {"Silva", "Santos", "Oliveira", "Souza", "Costa", "Pereira", "Almeida", "Ferreira", "Ribeiro", "Carvalho", "Rocha",
     "Lima"},
    {"ze", "ju", "ca", "bi", "nho", "zi", "ta", "du", "li", "ra", "gui", "lo"}};
const Language GERMAN{
    {"Lukas", "Jonas", "Felix", "Leon", "Max", "Paul", "Niklas", "Tim", "Anna", "Lena", "Lea", "Hannah", "Laura", "Julia",
     "Sarah", "Mia", "Finn", "Jannik"},
    {"Mueller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Hoffmann", "Koch", "Richter",
     "Wolf"},
    {"ba", "sti", "hen", "ri", "kai", "uwe", "jo", "ko", "sch", "ma", "lu", "ber"}};
const Language DUTCH{
    {"Daan", "Sem", "Bram", "Lars", "Jesse", "Thijs", "Ruben", "Sven", "Sanne", "Fleur", "Lotte", "Anouk", "Femke", "Eva",
     "Joris", "Milan"},
    {"de Jong", "Jansen", "de Vries", "van Dijk", "Bakker", "Visser", "Smit", "Mulder", "de Boer", "Meijer"},
    {"kees", "jan", "wim", "ruud", "bas", "tijn", "joep", "dirk", "mees", "ko"}};
const Language NORDIC{
    {"Erik", "Oskar", "Anders", "Magnus", "Henrik", "Nils", "Sander", "Emil", "Astrid", "Ingrid", "Freja", "Maja",
     "Sigrid", "Elin", "Linnea", "Sofie", "Bjorn", "Leif"},
    {"Andersson", "Johansson", "Nilsson", "Larsen", "Hansen", "Olsen", "Berg", "Lund", "Dahl", "Holm", "Lindqvist",
     "Strand"},
    {"bjo", "rn", "sve", "ulf", "kal", "le", "fri", "tjof", "sig", "ge", "ola", "ha"}};
const Language FRENCH{
    {"Louis", "Hugo", "Jules", "Arthur", "Theo", "Mathis", "Antoine", "Baptiste", "Camille", "Chloe", "Manon",
     "Juliette", "Lea", "Margaux", "Ines", "Clara", "Remi", "Lucas"},
    {"Martin", "Bernard", "Dubois", "Moreau", "Laurent", "Lefebvre", "Girard", "Roux", "Fournier", "Mercier", "Lambert",
     "Faure"},
    {"lou", "ju", "pi", "tou", "mi", "jo", "zo", "fi", "ni", "co", "ba", "ti"}};
const Language ITALIAN{
    {"Marco", "Luca", "Giulia", "Alessandro", "Francesca", "Matteo", "Lorenzo", "Chiara", "Davide", "Sara", "Federico",
     "Martina", "Simone", "Elisa", "Riccardo", "Giorgia"},
    {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco", "Bruno",
     "Gallo"},
    {"gio", "van", "ni", "pep", "pe", "tot", "ti", "fra", "rin", "ca", "lu", "zzo"}};
// The two trailing values fill familyFirst and then feminineFamily by position, so false has to be
// written out to reach the second one. Reordering the fields of Language would change their
// meaning here without an error.
const Language POLISH{
    {"Jakub", "Kacper", "Szymon", "Filip", "Mateusz", "Bartek", "Wojtek", "Piotr", "Zofia", "Zuzanna", "Julia",
     "Natalia", "Oliwia", "Kasia", "Magda", "Ola"},
    {"Nowak", "Kowalski", "Wisniewski", "Wojcik", "Kaminski", "Lewandowski", "Zielinski", "Mazur", "Krawczyk",
     "Dabrowski", "Wozniak", "Sadowski"},
    {"kry", "cha", "zbi", "szek", "gre", "bo", "mi", "lek", "ja", "sio", "ta", "dek"},
    false,
    true};
// With feminineFamily set, a given name ending in -a gets a feminine family name. The men's names
// in this list and the Polish one end in other letters; a man's name in -a added here would get
// the wrong form.
const Language RUSSIAN{
    {"Dmitri", "Ivan", "Alexei", "Sergei", "Artem", "Maxim", "Pavel", "Oleg", "Olga", "Natasha", "Irina", "Anya", "Katya",
     "Daria", "Yulia", "Svetlana"},
    {"Ivanov", "Petrov", "Smirnov", "Volkov", "Sokolov", "Popov", "Kuznetsov", "Morozov", "Orlov", "Lebedev", "Belov",
     "Zaitsev"},
    {"vo", "va", "sha", "dya", "ko", "lya", "mi", "tya", "se", "ryo", "zha", "pa"},
    false,
    true};
const Language UKRAINIAN{
    {"Taras", "Bohdan", "Mykola", "Andriy", "Yaroslav", "Dmytro", "Ostap", "Denys", "Oksana", "Olena", "Solomiya",
     "Iryna", "Khrystyna", "Nadiya", "Mariya", "Halyna"},
    {"Shevchenko", "Kovalenko", "Bondarenko", "Tkachenko", "Kravchenko", "Melnyk", "Boyko", "Koval", "Lysenko",
     "Savchuk", "Moroz", "Hrytsenko"},
    {"to", "ras", "bo", "hda", "ok", "sa", "myk", "ola", "ya", "ro", "sla", "vko"}};
const Language TURKISH{
    {"Emre", "Burak", "Mehmet", "Can", "Mert", "Kerem", "Arda", "Baris", "Elif", "Zeynep", "Ayse", "Selin", "Ece",
     "Defne", "Merve", "Deniz"},
    {"Yilmaz", "Kaya", "Demir", "Sahin", "Celik", "Yildiz", "Aydin", "Ozturk", "Arslan", "Dogan", "Kurt", "Koc"},
    {"ay", "han", "tu", "gay", "ka", "ra", "ba", "tur", "ce", "lo", "ye", "sil"}};
const Language ARABIC{
    {"Ahmed", "Omar", "Youssef", "Khaled", "Mostafa", "Karim", "Tarek", "Faisal", "Sara", "Nour", "Mariam", "Laila",
     "Yasmin", "Hana", "Salma", "Reem"},
    {"Hassan", "Ali", "Mahmoud", "Ibrahim", "Saleh", "Farouk", "Nasser", "Haddad", "Mansour", "Aziz", "Al-Harbi",
     "Al-Otaibi", "Rashid", "Qasim"},
    {"abu", "zi", "ad", "fa", "hd", "mo", "ha", "med", "sa", "mi", "ra", "ya"}};
const Language JAPANESE{
    {"Haruto", "Yuto", "Sota", "Ren", "Kaito", "Riku", "Takumi", "Kenji", "Yui", "Aoi", "Hina", "Sakura", "Mei", "Rin",
     "Yuna", "Mio"},
    {"Sato", "Suzuki", "Takahashi", "Tanaka", "Watanabe", "Ito", "Yamamoto", "Nakamura", "Kobayashi", "Kato", "Mori",
     "Abe"},
    {"ka", "ki", "ko", "sa", "shi", "ta", "to", "na", "no", "ha", "hi", "ma", "mi", "yu", "ra", "ri", "ru", "ro"}};
const Language KOREAN{
    {"Minjun", "Seojun", "Jiho", "Doyun", "Hyun", "Jisoo", "Seoyeon", "Minji", "Yuna", "Haeun", "Jiwoo", "Sumin",
     "Taeyang", "Eunji"},
    {"Kim", "Lee", "Park", "Choi", "Jung", "Kang", "Cho", "Yoon", "Jang", "Lim"},
    {"min", "jun", "seo", "ji", "hyun", "woo", "yeon", "su", "ha", "eun", "tae", "jin"},
    true};
// Family first without feminine endings needs just one trailing value; feminineFamily keeps its
// default of false.
const Language CHINESE{
    {"Wei", "Hao", "Jun", "Yu", "Lei", "Ming", "Xin", "Jing", "Li", "Mei", "Ying", "Lan", "Tao", "Bo", "Fang", "Yang"},
    {"Wang", "Li", "Zhang", "Liu", "Chen", "Yang", "Huang", "Zhao", "Wu", "Zhou", "Xu", "Sun"},
    {"zi", "hao", "yu", "xuan", "jun", "jie", "wen", "xin", "yi", "tian", "lin", "hui", "qing", "rui", "kai"},
    true};
const Language VIETNAMESE{
    {"Anh", "Minh", "Huy", "Khoa", "Tuan", "Duc", "Long", "Nam", "Linh", "Trang", "Thao", "Ngoc", "Mai", "Lan", "Hoa",
     "Vy"},
    {"Nguyen", "Tran", "Le", "Pham", "Hoang", "Phan", "Vu", "Dang", "Bui", "Do"},
    {"ti", "teo", "bin", "bo", "cun", "na", "su", "ku", "bi", "mit", "tom", "xu"},
    true};
const Language THAI{
    {"Somchai", "Niran", "Anan", "Krit", "Chai", "Arthit", "Pong", "Kittisak", "Ploy", "Nok", "Mali", "Ratana",
     "Siriporn", "Fah", "Kanya", "Dao"},
    {"Srisuk", "Wongsa", "Sukjai", "Thongdee", "Boonmee", "Chaiyo", "Saetang", "Rattana"},
    {"ploy", "nam", "bee", "ton", "mew", "gun", "pang", "film", "oat", "beam", "tae", "nong"}};
const Language INDONESIAN{
    {"Budi", "Agus", "Rizky", "Dimas", "Fajar", "Bayu", "Andi", "Eko", "Putri", "Dewi", "Sari", "Ayu", "Indah", "Rina",
     "Siti", "Nadia"},
    {"Santoso", "Wijaya", "Saputra", "Pratama", "Hidayat", "Kusuma", "Setiawan", "Nugroho", "Susanto", "Halim"},
    {"ba", "gus", "ti", "yo", "an", "dra", "wa", "ti", "ku", "ri", "yan", "to"}};
const Language HINDI{
    {"Aarav", "Rohan", "Arjun", "Vikram", "Rahul", "Aditya", "Karan", "Ishaan", "Priya", "Ananya", "Kavya", "Neha",
     "Pooja", "Diya", "Riya", "Sneha"},
    {"Sharma", "Patel", "Singh", "Kumar", "Gupta", "Reddy", "Iyer", "Nair", "Mehta", "Das", "Joshi", "Rao"},
    {"raj", "vee", "ru", "sun", "ny", "bab", "lu", "pin", "ki", "chin", "tu", "mo"}};
const Language NIGERIAN{
    {"Chinedu", "Emeka", "Tunde", "Segun", "Obinna", "Ifeanyi", "Kunle", "Femi", "Ngozi", "Chioma", "Amaka", "Funmi",
     "Adaeze", "Bisi", "Yetunde", "Zainab"},
    {"Okafor", "Adeyemi", "Okeke", "Balogun", "Eze", "Nwosu", "Bello", "Adebayo", "Obi", "Ibrahim"},
    {"chi", "di", "ke", "ola", "de", "bo", "ye", "mi", "nna", "to", "su", "ba"}};
const Language FILIPINO{
    {"Jose", "Mark", "Paolo", "Carlo", "Miguel", "Rico", "Jomar", "Angelo", "Maria", "Kristine", "Joy", "Andrea", "Bea",
     "Nicole", "Angel", "Princess"},
    {"Santos", "Reyes", "Cruz", "Bautista", "Garcia", "Mendoza", "Ramos", "Aquino", "Dela Cruz", "Villanueva"},
    {"jun", "jun", "bong", "tin", "ay", "ra", "pao", "lo", "ning", "toy", "bi", "ka"}};
const Language SOUTH_AFRICAN{
    {"Thabo", "Sipho", "Lerato", "Ayanda", "Pieter", "Johan", "Zanele", "Bongani", "Anele", "Riaan", "Naledi", "Thandi",
     "Lwazi", "Mpho"},
    {"Nkosi", "Dlamini", "Mokoena", "Botha", "Naidoo", "Khumalo", "Pretorius", "Ndlovu", "Venter", "van Wyk"},
    {"tha", "bo", "si", "pho", "le", "ra", "ma", "ndla", "zi", "ko", "ja", "nie"}};

// Weights are relative, not percentages. They add up to 126 at present, so "us" with 14 comes up
// about once in nine draws, and adding a country makes the others a little rarer.
struct Country {
  const char* code;
  float weight;  // how often racers come from there
  const Language* language;
  const Language* second = nullptr;  // a second language heard there
};

// The table is built on first use and holds just the addresses of the languages, so reading the
// codes doesn't depend on the language lists being filled. Drawing a name does, so that has to
// wait until static initialisation is over. "us" must stay in the table, because Next falls back
// to it for unknown codes.
const std::vector<Country>& Countries() {
  static const std::vector<Country> countries{
      {"us", 14, &ENGLISH, &SPANISH}, {"gb", 5, &ENGLISH},      {"de", 5, &GERMAN},        {"fr", 5, &FRENCH},
      {"es", 4, &SPANISH},            {"it", 4, &ITALIAN},      {"br", 9, &PORTUGUESE},    {"vn", 5, &VIETNAMESE},
      {"jp", 3, &JAPANESE},           {"kr", 3, &KOREAN},       {"cn", 3, &CHINESE},       {"in", 8, &HINDI},
      {"ru", 6, &RUSSIAN},            {"tr", 4, &TURKISH},      {"mx", 5, &SPANISH},       {"ca", 3, &ENGLISH, &FRENCH},
      {"au", 2, &ENGLISH},            {"id", 7, &INDONESIAN},   {"th", 4, &THAI},          {"ph", 5, &FILIPINO, &ENGLISH},
      {"pl", 3, &POLISH},             {"nl", 2, &DUTCH},        {"se", 2, &NORDIC},        {"no", 1, &NORDIC},
      {"ar", 2, &SPANISH},            {"eg", 3, &ARABIC},       {"sa", 2, &ARABIC},        {"za", 2, &SOUTH_AFRICAN, &ENGLISH},
      {"ng", 3, &NIGERIAN},           {"ua", 2, &UKRAINIAN},
  };
  return countries;
}

// Gamer words are English wherever the player lives.
const std::vector<const char*> TAG_WORDS{
    "Turbo", "Nitro", "Dune",  "Drift", "Rally", "Dust",  "Sand",  "Hill",   "Rocket", "Wolf", "Hawk",  "Viper",
    "Ace",   "King",  "Queen", "Rider", "Racer", "Storm", "Blaze", "Ghost",  "Shadow", "Flash", "Zero", "Fury",
    "Bolt",  "Crash", "Jump",  "Gear",  "Piston", "Diesel", "Mud", "Rust",  "Dingo",  "Cobra", "Moose", "Fox",
    "Bandit", "Outlaw", "Pixel", "Noob", "Boss", "Lucky", "Wild", "Mad",   "Crazy",  "Speedy"};
// These go straight after the given name with no separator, so "_x" brings its own: "Emma_x".
const std::vector<const char*> TAG_ENDS{"GG", "Pro", "TV", "YT", "99", "07", "_x", "HD", "666", "2k", "Jr", "OP"};

// The cast to unsigned char matters, since toupper is undefined for a negative char other than
// EOF. An empty string comes back unchanged.
std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Drops hyphens as well as spaces, so that a name of several words becomes one piece of a handle:
// "Dela Cruz" gives "DelaCruz" and "Al-Harbi" gives "AlHarbi".
std::string NoSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '-') out += c;
  return out;
}

// Gives the family name the form that goes with the given name. Olga turns "Ivanov" into "Ivanova"
// by adding a letter, and Zofia turns "Kowalski" into "Kowalska" by replacing the last one.
// "Nowak" matches no ending and stays as it is, as does any name in a language without the flag.
std::string FamilyFor(const Language& language, const std::string& given, std::string family) {
  if (!language.feminineFamily || given.empty() || given.back() != 'a') return family;
  auto endsWith = [&family](const char* end) {
    const std::string e = end;
    // The length test has to come first: the sizes are unsigned, so for a shorter name the
    // subtraction would wrap round and compare would throw.
    return family.size() > e.size() && family.compare(family.size() - e.size(), e.size(), e) == 0;
  };
  if (endsWith("ski") || endsWith("cki")) return family.substr(0, family.size() - 1) + "a";
  if (endsWith("ov") || endsWith("ev") || endsWith("in")) return family + "a";
  return family;
}

// Matches the code exactly, so "US" is not found and gives null. The pointer leads into the static
// table and stays valid while the program runs.
const Country* FindCountry(const std::string& code) {
  for (const Country& c : Countries())
    if (code == c.code) return &c;
  return nullptr;
}

}  // namespace

// The list is made once, in the order of Countries(), and later calls return the same object.
const std::vector<std::string>& RacerNames::CountryCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> list;
    for (const Country& c : Countries()) list.emplace_back(c.code);
    return list;
  }();
  return codes;
}

// The weights are listed in table order, so the index that Pick returns is also the index of the
// country.
RacerNames::Racer RacerNames::Next() {
  std::vector<float> weights;
  for (const Country& c : Countries()) weights.push_back(c.weight);
  return Next(Countries()[static_cast<size_t>(random.Pick(weights))].code);
}

// Keeps asking Name for candidates until one passes. An unknown code is replaced by "us" in the
// racer as well, so the caller sees a country from the table and not the code it passed. Rejected
// candidates use up random draws too, so the names handed out earlier affect the ones that follow.
RacerNames::Racer RacerNames::Next(const std::string& countryCode) {
  Racer racer;
  racer.countryCode = FindCountry(countryCode) ? countryCode : std::string("us");
  // A crowded generator falls back to numbered names rather than looping for ever.
  for (int attempt = 0;; ++attempt) {
    std::string name = Name(racer.countryCode);
    // The first 51 candidates are taken as they come. After that, up to 10 characters are kept and
    // a three-digit number is added, 13 at most: "Francesca R." could become "Francesca 482". A
    // numbered name can be taken as well, and then the loop goes on with a fresh one.
    if (attempt > 50) name = name.substr(0, MAX_NAME_LENGTH - 4) + std::to_string(random.RangeInt(100, 999));
    // The insert must come last: it both tests for a duplicate and reserves the name, so a name
    // that fails the length test never gets into the set. The comparison is case-sensitive, so
    // "Turbo12" and "turbo12" count as two names.
    if (name.empty() || name.size() > MAX_NAME_LENGTH || !usedNames.insert(name).second) continue;
    racer.name = name;
    break;
  }
  racer.playerId = PlayerId();
  return racer;
}

// The range gives ten digits every time and still fits a 32-bit int, whose largest value is
// 2147483647. A number already handed out is simply drawn again.
std::string RacerNames::PlayerId() {
  for (;;) {
    std::string id = "Player_" + std::to_string(random.RangeInt(1000000000, 1999999999));
    if (usedIds.insert(id).second) return id;
  }
}

// Makes one candidate, which may be too long or already taken; Next checks that. The code must be
// in the table, as the result of FindCountry is used without a null check, and Next makes sure of
// it.
std::string RacerNames::Name(const std::string& countryCode) {
  const Country& country = *FindCountry(countryCode);
  // The chance is drawn just for countries with a second language, so giving a country one shifts
  // the draws that follow. For "ca" about a quarter of the candidates are French, and the choice
  // is made anew for each candidate.
  const Language& language = country.second && random.Chance(25.0f) ? *country.second : *country.language;
  auto pick = [this](const std::vector<const char*>& list) {
    return std::string(list[static_cast<size_t>(random.RangeInt(0, static_cast<int>(list.size()) - 1))]);
  };
  // Given and family names are drawn in separate statements to fix their order, and before the
  // style is known, so a style that ignores the family name still uses up its draw.
  const std::string given = pick(language.given);
  const std::string family = FamilyFor(language, given, pick(language.family));
  const std::string full = language.familyFirst ? family + " " + given : given + " " + family;

  // The weights add up to 100 and so read as percentages: 18 for the given name alone, up to 40
  // for a gamer tag in the default branch.
  switch (random.Pick({18, 16, 12, 6, 8, 40})) {
    case 0:
      return given;
    case 1:
      // A full name that is too long falls through to the initial form: "Alessandro Esposito" has
      // 19 characters and becomes "Alessandro E.", which has 13. The initial form thus turns up
      // more often than its own weight says.
      if (full.size() <= MAX_NAME_LENGTH) return full;
      [[fallthrough]];
    case 2:
      return language.familyFirst ? family + " " + given.substr(0, 1) + "." : given + " " + family.substr(0, 1) + ".";
    case 3: {
      // The given name leads here even in family-first languages, so Kim Minjun gives
      // "minjun.kim". "Lerato" with "van Wyk" gives "lerato.vanwyk", 13 characters; a longer pair
      // drops the family name for a number.
      const std::string dotted = Lower(NoSpaces(given)) + (random.Chance(50) ? "." : "_") + Lower(NoSpaces(family));
      return dotted.size() <= MAX_NAME_LENGTH ? dotted : Lower(given) + std::to_string(random.RangeInt(1, 99));
    }
    case 4: {
      // An invented nickname from the language's sounds.
      std::string nick;
      // Three syllables of four letters and a two-digit number make 14 characters, exactly
      // MAX_NAME_LENGTH. A longer syllable in a table could make nicknames that Next turns down.
      const int parts = random.RangeInt(2, 3);
      for (int i = 0; i < parts; ++i) nick += pick(language.syllables);
      nick = Capitalised(nick);
      if (random.Chance(40)) nick += std::to_string(random.RangeInt(1, 99));
      return nick;
    }
    default:
      return Tag(given);
  }
}

// Makes a gamer tag, with or without the given name in it; the family name plays no part. The
// result fits MAX_NAME_LENGTH, but it may already be taken.
std::string RacerNames::Tag(const std::string& given) {
  auto pick = [this](const std::vector<const char*>& list) {
    return std::string(list[static_cast<size_t>(random.RangeInt(0, static_cast<int>(list.size()) - 1))]);
  };
  // Drawn before the style because the fallback at the end needs it too, even when the style
  // itself doesn't use it.
  const std::string word = pick(TAG_WORDS);
  const std::string base = NoSpaces(given);
  std::string tag;
  // These weights add up to 84, so they are shares and not percentages: the first style comes up
  // in 16 of 84 tags, about 19 in 100.
  switch (random.Pick({16, 14, 12, 10, 8, 8, 6, 6, 4})) {
    case 0: tag = base + std::to_string(random.RangeInt(1, 99)); break;
    case 1: tag = word + pick(TAG_WORDS); break;
    case 2: tag = word + base; break;
    case 3: tag = base + "_" + word; break;
    case 4: tag = base + pick(TAG_ENDS); break;
    case 5: tag = "The" + word; break;
    case 6: tag = Lower(word) + std::to_string(random.RangeInt(1990, 2012)); break;
    case 7: tag = "xX" + base + "Xx"; break;
    default: {
      // Letters swapped for digits, the way tags are spelt.
      tag = word + pick(TAG_WORDS);
      // Capitals are left alone, so "RocketGhost" becomes "R0ck3tGh0st" while the first letter of
      // "Ace" stays.
      for (char& c : tag) {
        if (c == 'e') c = '3';
        else if (c == 'a') c = '4';
        else if (c == 'o') c = '0';
      }
    }
  }
  // Lowering comes after the digit swap; done earlier, it would let the leading letters of "Ace"
  // and "Outlaw" be swapped too.
  if (random.Chance(15)) tag = Lower(tag);
  // "Speedy" with "Alejandro" makes 15 characters, so the tag becomes "Speedy" and a number. The
  // words have at most six letters, so this fallback has no more than eight characters.
  return tag.size() <= MAX_NAME_LENGTH ? tag : word + std::to_string(random.RangeInt(1, 99));
}
