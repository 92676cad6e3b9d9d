/*
 * Constant data for names and pool sizes, with the lookups that read it. The pool tables are text
 * entries of an id and a count. A mission number goes through missionEnemyPool or
 * missionBulletPool to a PoolList, a pointer and a length, and ParsePoolEntry turns one entry of
 * such a list into two numbers. The mission lists are stored in pairs, so their order in
 * missionPoolLists is what ties a list to its mission.
 */
#include "Common/GameTables.h"

#include "Common/Utils.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

// A const at namespace scope is private to its source file unless an earlier declaration makes it
// extern, so the tables and names used elsewhere depend on their declarations in the included
// header.
const char* const planeArmatureNames[5] = {"airplane", "airplane2", "airplane3", "zuheji", "erhaoji"};

// The size is written out and the 20 rows of 10 fill it exactly. Removing a name without lowering
// the size would still compile but leave a null pointer at the end, which a pick over the full 200
// could hit.
const char* const femaleFirstNames[200] = {
    "Mary", "Patricia", "Linda", "Barbara", "Elizabeth", "Jennifer", "Maria", "Susan", "Margaret", "Dorothy",
    "Lisa", "Nancy", "Karen", "Betty", "Helen", "Sandra", "Donna", "Carol", "Ruth", "Sharon",
    "Michelle", "Laura", "Sarah", "Kimberly", "Deborah", "Jessica", "Shirley", "Cynthia", "Angela", "Melissa",
    "Brenda", "Amy", "Anna", "Rebecca", "Virginia", "Kathleen", "Pamela", "Martha", "Debra", "Amanda",
    "Stephanie", "Carolyn", "Christine", "Marie", "Janet", "Catherine", "Frances", "Ann", "Joyce", "Diane",
    "Alice", "Julie", "Heather", "Teresa", "Doris", "Gloria", "Evelyn", "Jean", "Cheryl", "Mildred",
    "Katherine", "Joan", "Ashley", "Judith", "Rose", "Janice", "Kelly", "Nicole", "Judy", "Christina",
    "Kathy", "Theresa", "Beverly", "Denise", "Tammy", "Irene", "Jane", "Lori", "Rachel", "Marilyn",
    "Andrea", "Kathryn", "Louise", "Sara", "Anne", "Jacqueline", "Wanda", "Bonnie", "Julia", "Ruby",
    "Lois", "Tina", "Phyllis", "Norma", "Paula", "Diana", "Annie", "Lillian", "Emily", "Robin",
    "Peggy", "Crystal", "Gladys", "Rita", "Dawn", "Connie", "Florence", "Tracy", "Edna", "Tiffany",
    "Carmen", "Rosa", "Cindy", "Grace", "Wendy", "Victoria", "Edith", "Kim", "Sherry", "Sylvia",
    "Josephine", "Thelma", "Shannon", "Sheila", "Ethel", "Ellen", "Elaine", "Marjorie", "Carrie", "Charlotte",
    "Monica", "Esther", "Pauline", "Emma", "Juanita", "Anita", "Rhonda", "Hazel", "Amber", "Eva",
    "Debbie", "April", "Leslie", "Clara", "Lucille", "Jamie", "Joanne", "Eleanor", "Valerie", "Danielle",
    "Megan", "Alicia", "Suzanne", "Michele", "Gail", "Bertha", "Darlene", "Veronica", "Jill", "Erin",
    "Geraldine", "Lauren", "Cathy", "Joann", "Lorraine", "Lynn", "Sally", "Regina", "Erica", "Beatrice",
    "Dolores", "Bernice", "Audrey", "Yvonne", "Annette", "June", "Samantha", "Marion", "Dana", "Stacy",
    "Ana", "Renee", "Ida", "Vivian", "Roberta", "Holly", "Brittany", "Melanie", "Loretta", "Yolanda",
    "Jeanette", "Laurie", "Katie", "Kristen", "Vanessa", "Alma", "Sue", "Elsie", "Beth", "Jeanne",
};

// The same rule holds here: 200 slots, 20 rows of 10, and no null at the end as long as size and
// rows agree.
const char* const maleFirstNames[200] = {
    "James", "John", "Robert", "Michael", "William", "David", "Richard", "Charles", "Joseph", "Thomas",
    "Christopher", "Daniel", "Paul", "Mark", "Donald", "George", "Kenneth", "Steven", "Edward", "Brian",
    "Ronald", "Anthony", "Kevin", "Jason", "Matthew", "Gary", "Timothy", "Jose", "Larry", "Jeffrey",
    "Frank", "Scott", "Eric", "Stephen", "Andrew", "Raymond", "Gregory", "Joshua", "Jerry", "Dennis",
    "Walter", "Patrick", "Peter", "Harold", "Douglas", "Henry", "Carl", "Arthur", "Ryan", "Roger",
    "Joe", "Juan", "Jack", "Albert", "Jonathan", "Justin", "Terry", "Gerald", "Keith", "Samuel",
    "Willie", "Ralph", "Lawrence", "Nicholas", "Roy", "Benjamin", "Bruce", "Brandon", "Adam", "Harry",
    "Fred", "Wayne", "Billy", "Steve", "Louis", "Jeremy", "Aaron", "Randy", "Howard", "Eugene",
    "Carlos", "Russell", "Bobby", "Victor", "Martin", "Ernest", "Phillip", "Todd", "Jesse", "Craig",
    "Alan", "Shawn", "Clarence", "Sean", "Philip", "Chris", "Johnny", "Earl", "Jimmy", "Antonio",
    "Danny", "Bryan", "Tony", "Luis", "Mike", "Stanley", "Leonard", "Nathan", "Dale", "Manuel",
    "Rodney", "Curtis", "Norman", "Allen", "Marvin", "Vincent", "Glenn", "Jeffery", "Travis", "Jeff",
    "Chad", "Jacob", "Lee", "Melvin", "Alfred", "Kyle", "Francis", "Bradley", "Jesus", "Herbert",
    "Frederick", "Ray", "Joel", "Edwin", "Don", "Eddie", "Ricky", "Troy", "Randall", "Barry",
    "Alexander", "Bernard", "Mario", "Leroy", "Francisco", "Marcus", "Micheal", "Theodore", "Clifford", "Miguel",
    "Oscar", "Jay", "Jim", "Tom", "Calvin", "Alex", "Jon", "Ronnie", "Bill", "Lloyd",
    "Tommy", "Leon", "Derek", "Warren", "Darrell", "Jerome", "Floyd", "Leo", "Alvin", "Tim",
    "Wesley", "Gordon", "Dean", "Greg", "Jorge", "Dustin", "Pedro", "Derrick", "Dan", "Lewis",
    "Zachary", "Corey", "Herman", "Maurice", "Vernon", "Roberto", "Clyde", "Glen", "Hector", "Shane",
    "Ricardo", "Sam", "Rick", "Lester", "Brent", "Ramon", "Charlie", "Tyler", "Gilbert", "Gene",
};

// Each entry is an id and a count in the form ParsePoolEntry reads, so "6, 500" means id 6 with a
// count of 500. The ids run from 1 to 12 here, but they are read from the text and not taken from
// the position.
const char* const dropItemPoolSizes[12] = {
    "1, 5", "2, 1", "3, 5", "4, 1", "5, 5", "6, 500", "7, 50", "8, 50", "9, 150", "10, 50", "11, 50", "12, 50",
};

// The ids have gaps, for example from 19 to 34, so an entry's index says nothing about its id. The
// declared size has to change together with the number of entries.
const char* const menuPoolSizes[26] = {
    "15,8", "16,30", "19,30", "34,100", "35,24", "57,8", "58,8", "59,8", "60,8", "61,8", "62,8", "63,26", "64,8",
    "65,8", "66,8", "67,8", "68,8", "69,8", "70,8", "71,8", "72,8", "73,8", "74,8", "75,8", "76,8", "77,71",
};

namespace {

// The mission arrays give no size, so an entry can be added or removed without touching a number
// elsewhere: poolList takes the length from the array itself. The ids rise within a list only by
// convention. ParsePoolEntry sees one entry at a time and would not notice an id listed twice.
const char* const mission1Enemies[] = {
    "2, 8", "4, 4", "5, 4", "6, 2", "7, 4", "8, 1", "9, 2", "10, 1", "13, 3", "16, 6",
    "17, 4", "18, 16", "19, 7", "23, 1", "24, 1", "25, 1", "26, 1", "27, 1", "28, 1", "29, 2",
    "30, 1", "501, 3",
};
const char* const mission1Bullets[] = {
    "3, 28", "4, 8", "6, 23", "8, 56", "9, 58", "10, 182", "13, 96", "20, 20", "21, 72", "44, 16",
    "46, 60",
};
const char* const mission2Enemies[] = {
    "2, 6", "4, 4", "5, 4", "7, 4", "19, 7", "25, 1", "26, 1", "31, 8", "32, 2", "33, 4",
    "37, 1", "38, 3", "41, 1", "42, 8", "45, 6", "46, 4", "47, 4",
};
const char* const mission2Bullets[] = {
    "4, 6", "5, 20", "6, 12", "20, 83", "43, 144", "47, 69", "55, 3",
};
// Each mission's list stands alone, even where ids recur: enemy 5 has a count of 4 in missions 1
// and 2 but 3 here. Changing a count in one list leaves the other missions as they were.
const char* const mission3Enemies[] = {
    "5, 3", "7, 3", "25, 1", "26, 1", "33, 4", "37, 1", "41, 1", "52, 10", "54, 4", "55, 4",
    "56, 6", "59, 1", "60, 2", "68, 12", "510, 3", "511, 4", "512, 4", "513, 3", "514, 3", "515, 4",
    "516, 4", "517, 4", "518, 4", "519, 4", "520, 4", "521, 4",
};
const char* const mission3Bullets[] = {
    "4, 41", "5, 2", "6, 48", "9, 90", "11, 99", "20, 104", "24, 53",
};
// From here on most entries have no space after the comma. Both spellings give the same numbers,
// since atoi skips leading blanks.
const char* const mission4Enemies[] = {
    "5,2", "7,3", "23,2", "33,5", "52,7", "118,1", "510,4", "511,4", "512,4", "513,4",
    "514,3", "522,8", "523,2", "524,1", "525,10", "526,12", "527,1", "528,1", "529,1", "530,3",
};
const char* const mission4Bullets[] = {
    "4,7", "5,2", "6,12", "9,121", "10,311", "20,210", "24,104",
};
const char* const mission5Enemies[] = {
    "5,3", "7,2", "23,2", "25,1", "26,1", "33,5", "52,7", "81,9", "82,1", "510,4",
    "511,4", "512,4", "513,4", "514,4", "522,8", "523,2", "526,12", "527,1", "528,1", "529,1",
    "531,4", "532,4", "533,6", "534,2", "535,1",
};
const char* const mission5Bullets[] = {
    "3,185", "4,11", "5,10", "6,8", "11,95", "20,22", "24,194", "36,100",
};
const char* const mission6Enemies[] = {
    "23,1", "33,4", "52,8", "81,6", "82,1", "121,1", "125,6", "129,7", "131,3", "336,2",
    "526,12", "527,1", "528,1", "529,1", "531,4", "532,4", "533,6",
};
const char* const mission6Bullets[] = {
    "4,10", "5,8", "11,87", "20,22", "24,72", "43,355", "46,40", "47,94", "54,8", "55,18",
};
// The bulk of a list can sit in a few ids: 526 and 540 account for 12 each here, while several
// others have a count of 1.
const char* const mission7Enemies[] = {
    "23,1", "138,3", "140,3", "142,3", "144,4", "146,2", "147,1", "148,4", "150,3", "156,7",
    "174,1", "175,2", "526,12", "527,1", "528,1", "529,1", "531,4", "532,4", "533,6", "539,2",
    "540,12", "541,6",
};
const char* const mission7Bullets[] = {
    "3,28", "4,22", "9,58", "10,110", "11,86", "13,78", "20,21", "21,36", "24,104", "50,116",
};
const char* const mission8Enemies[] = {
    "131,3", "142,3", "144,3", "148,4", "150,3", "156,7", "160,4", "163,7", "174,1", "175,2",
    "200,1", "336,2", "510,4", "511,2", "512,4", "513,3", "514,3", "526,12", "527,1", "528,1",
    "529,1", "531,4", "532,4", "533,6", "534,2", "535,1", "536,8", "537,2",
};
const char* const mission8Bullets[] = {
    "4,20", "5,5", "6,14", "11,87", "20,24", "24,178", "43,144", "46,40", "47,248", "55,3",
};
const char* const mission9Enemies[] = {
    "23,2", "33,5", "81,8", "82,1", "163,6", "201,4", "202,1", "203,4", "221,1", "526,12",
    "527,1", "528,1", "529,1", "534,2", "535,1", "539,2", "540,12", "541,6",
};
const char* const mission9Bullets[] = {
    "5,9", "6,4", "9,33", "10,47", "11,28", "20,104", "24,201", "50,129",
};
// Lists need not have equal lengths, within a mission or between missions: this one has 20 entries
// and its bullet list 8. Loops must therefore use the length in the PoolList.
const char* const mission10Enemies[] = {
    "23,1", "142,2", "144,4", "148,3", "150,3", "156,7", "160,3", "163,6", "174,1", "175,2",
    "200,1", "226,2", "228,4", "241,1", "242,1", "336,2", "531,4", "532,4", "533,6", "538,3",
};
const char* const mission10Bullets[] = {
    "4,24", "5,6", "9,166", "10,311", "11,117", "13,80", "20,210", "46,40",
};
const char* const mission11Enemies[] = {
    "160,18", "162,1", "163,11", "164,1", "167,5", "168,2", "169,7", "170,1", "171,3", "173,3",
    "200,2",
};
const char* const mission11Bullets[] = {
    "3,146", "5,19", "6, 2420,152", "24,21336,132",
};
const char* const mission12Enemies[] = {
    "5,3", "7,3", "25,1", "222,3", "224,3", "244,1", "509,1",
};
const char* const mission12Bullets[] = {
    "3,140", "4,5", "9,82", "10,227", "20,210", "24,49", "36,132", "43,355", "47,128", "54,8",
    "55,18",
};

// Taking the array by reference keeps its length in the type, so N is deduced; mission1Enemies,
// for one, gives 22. The result only points at the entries, so it must be used on arrays that last
// for the whole run, as the ones above do.
template <std::size_t N>
constexpr PoolList poolList(const char* const (&entries)[N])
{
    return PoolList{entries, static_cast<int>(N)};
}

} // namespace

// Mission m has its enemy list at index (m - 1) * 2 and its bullet list right after it, so mission
// 3 uses 4 and 5. Two lists swapped here would compile and be handed out under the wrong mission
// or kind with no message. A new mission needs both of its lists at the end and the size raised by
// 2.
const PoolList missionPoolLists[24] = {
    poolList(mission1Enemies),
    poolList(mission1Bullets),
    poolList(mission2Enemies),
    poolList(mission2Bullets),
    poolList(mission3Enemies),
    poolList(mission3Bullets),
    poolList(mission4Enemies),
    poolList(mission4Bullets),
    poolList(mission5Enemies),
    poolList(mission5Bullets),
    poolList(mission6Enemies),
    poolList(mission6Bullets),
    poolList(mission7Enemies),
    poolList(mission7Bullets),
    poolList(mission8Enemies),
    poolList(mission8Bullets),
    poolList(mission9Enemies),
    poolList(mission9Bullets),
    poolList(mission10Enemies),
    poolList(mission10Bullets),
    poolList(mission11Enemies),
    poolList(mission11Bullets),
    poolList(mission12Enemies),
    poolList(mission12Bullets),
};

const char* const animNameNone = "";
const char* const animNameDefault = "g_0";
const char* const animNameNormal = "g_3";
const char* const animNameCrazy = "g_8";
const char* const animNameTransform = "g_13";

namespace {

// Turns a mission number counted from 1 and a slot, 0 or 1, into a list. A number out of range is
// logged and answered with an empty list, so callers always get a valid reference and a loop over
// its length does nothing.
const PoolList& missionPool(int mission, int which, const char* what)
{
    // It is static because a reference to it is returned and must stay valid after the call.
    static const PoolList empty{nullptr, 0};
    // Two lists make one mission, so 24 lists give 12. The limit follows the table's size and
    // needs no edit when missions are added.
    constexpr int missions = int(std::size(missionPoolLists)) / 2;
    // The check has to come before the indexing: mission 0 would give index -2, and mission 13
    // would give 24, one past the last list.
    if (mission < 1 || mission > missions) {
        engine::log("mission %d has no %s pool list (missions are 1 to %d); nothing is made ahead", mission, what,
                    missions);
        return empty;
    }
    // Mission 12 with slot 1 gives 11 * 2 + 1 = 23, the last list in the table.
    return missionPoolLists[(mission - 1) * 2 + which];
}

} // namespace

const PoolList& missionEnemyPool(int mission)
{
    // Slot 0 is the first list of a mission's pair; the word is used only in the log line.
    return missionPool(mission, 0, "enemy");
}

const PoolList& missionBulletPool(int mission)
{
    // Slot 1 is the second list of the pair, so this relies on each bullet list following its
    // enemy list in missionPoolLists.
    return missionPool(mission, 1, "bullet");
}

// Reads one entry, so "2, 8" gives id 2 and count 8. On false, id and count keep the values they
// had, so a caller must test the result before using them.
bool ParsePoolEntry(const char* entry, int& id, int& count)
{
    // A null entry is refused before it reaches split.
    if (entry == nullptr) {
        return false;
    }
    std::vector<std::string> parts;
    Utils()->split(entry, parts, ",");
    // Exactly two parts are accepted. An entry with no comma or with an extra field is refused as
    // a whole, and no part of it is used.
    if (parts.size() != 2) {
        return false;
    }
    // atoi gives 0 for text that does not start with a number, so true means that the entry had
    // two parts, not that both were numeric.
    id = std::atoi(parts[0].c_str());
    count = std::atoi(parts[1].c_str());
    return true;
}
