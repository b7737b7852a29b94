// Delimited text-file reader over record layouts.
#include "host/framework/ImporterFile_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NFraProgresso_U.h"

#include <QDir>

using namespace Ugeraarquivo;

namespace {
// Reads a delimited file and delivers its lines to the matching record layouts. Execute has
// Preparar group the layouts by the positions of their identifying fields, then splits each line
// into m_partes, lets Escolher find the layout, fills its columns and calls its OnLer. The layouts
// must be registered before Execute, because the groups keep plain pointers to them. m_partes
// holds views, not copies, so its content is good just while the text behind it stays unchanged.
constexpr qint64 kPassoProgresso = 1000;
}

// QDir::filePath returns an absolute file name as it is, so the folder counts for relative names.
QString TImporterFile::CaminhoArquivo() const
{
    return m_pasta.isEmpty() ? m_arquivo : QDir(m_pasta).filePath(m_arquivo);
}

// Child layouts go into the same flat list as their parents, so a child line is recognised by its
// own fields, whatever line came before it. Layouts without identifying fields are left out and
// cannot be chosen.
void TImporterFile::Preparar(TRecords& registros)
{
    for (auto& r : registros.Itens()) {
        if (!r->FieldNamesRecord().isEmpty()) {
            std::vector<int> posicoes;
            for (const QString& nome : r->FieldNamesRecord()) {
                int pos = -1;
                for (int i = 0; i < r->Count(); ++i)
                    if (r->Campo(i).Nome().compare(nome, Qt::CaseInsensitive) == 0)
                        pos = i;
                if (pos < 0)
                    throw Exception(QStringLiteral("Campo identificador \"%1\" não existe no registro \"%2\"!").arg(nome, r->Nome()));
                posicoes.push_back(pos);
            }
            // Layouts that look at the same positions in the same order share one group; {0, 1}
            // and {1, 0} are two groups.
            auto it = std::find_if(m_identificacoes.begin(), m_identificacoes.end(),
                                   [&](const Identificacao& id) { return id.posicoes == posicoes; });
            if (it == m_identificacoes.end())
                it = m_identificacoes.insert(m_identificacoes.end(), Identificacao{posicoes, {}});
            it->layouts.push_back({r->Nome(), r.get()});
        }
        Preparar(r->Filhos());
    }
}

// Groups are tried in the order Preparar met them and the first match wins. The value found in the
// line is compared with the layout's name: with the first field as identifier, "C100|5" picks the
// layout named C100.
TRecord* TImporterFile::Escolher()
{
    for (const Identificacao& id : m_identificacoes) {
        if (id.posicoes.size() == 1) {
            const size_t p = size_t(id.posicoes[0]);
            // A line too short to hold the identifying field cannot belong to this group, but a
            // later group may still match.
            if (p >= m_partes.size())
                continue;
            const QStringView valor = m_partes[p].trimmed();
            for (const auto& [nome, r] : id.layouts)
                if (valor == nome || valor.compare(nome, Qt::CaseInsensitive) == 0)
                    return r;
            continue;
        }
        QString chave;
        bool falta = false;
        for (size_t i = 0; i < id.posicoes.size(); ++i) {
            const size_t p = size_t(id.posicoes[i]);
            if (p >= m_partes.size()) {
                falta = true;
                break;
            }
            // The parts are joined with "|" whatever the file's separator is, so values "A" and
            // "01" match a layout named "A|01".
            if (i)
                chave += QLatin1Char('|');
            chave += m_partes[p].trimmed();
        }
        if (falta)
            continue;
        for (const auto& [nome, r] : id.layouts)
            if (chave.compare(nome, Qt::CaseInsensitive) == 0)
                return r;
    }
    return nullptr;
}

void TImporterFile::Execute()
{
    if (m_separador.isEmpty())
        throw Exception(QStringLiteral("O separador do arquivo deve ser informado!"));
    // Preparar appends to the list, so without this a second Execute would register each layout
    // twice.
    m_identificacoes.clear();
    Preparar(m_layouts);
    TnLeitorTexto leitor(CaminhoArquivo(), m_codificacao);
    m_linha = 0;
    m_interrompido = false;
    if (m_progresso)
        m_progresso->SetProgressoTotal(leitor.Tamanho(), m_arquivo);
    qint64 bytesAnteriores = 0;
    QString linha;
    while (leitor.LerLinha(linha)) {
        m_linha = leitor.Linha();
        if (m_progresso && m_linha % kPassoProgresso == 0) {
            m_progresso->IncProgressoTotal(QString(), leitor.BytesLidos() - bytesAnteriores);
            bytesAnteriores = leitor.BytesLidos();
            // Cancelling raises EAbort and leaves Interrompido false, unlike a stop asked for by a
            // handler.
            if (m_progresso->ProcessMessages())
                throw EAbort();
        }
        Nutildb::DividirLinha(linha, m_separador, m_partes);
        // A closing separator yields an empty last part: "A|1|" splits into "A", "1" and an empty
        // one, which is dropped. Just one is removed, so "A||" keeps its empty second field.
        if (m_partes.size() > 1 && m_partes.back().isEmpty())
            m_partes.pop_back();
        TRecord* r = Escolher();
        if (!r)
            continue;
        bool legivel = true;
        for (int i = 0; i < r->Count(); ++i) {
            TColuna& c = r->Campo(i);
            // Columns beyond the end of a short line are still read, from an empty view.
            const QStringView texto = size_t(i) < m_partes.size() ? m_partes[size_t(i)] : QStringView();
            if (c.LerTexto(texto))
                continue;
            legivel = false;
            const QString msg = QStringLiteral("Valor \"%1\" inválido para o campo \"%2\" do registro \"%3\" (linha %4)!")
                                    .arg(texto.toString(), c.Nome(), r->Nome())
                                    .arg(m_linha);
            if (!m_onErro)
                throw Exception(msg);
            // If the handler lets reading go on, the rest of this line is dropped: its later
            // columns are not read and OnLer is not called for it.
            if (!m_onErro(*this, msg, m_linha)) {
                m_interrompido = true;
                return;
            }
            break;
        }
        if (!legivel)
            continue;
        bool maisDados = true;
        if (r->OnLer)
            r->OnLer(*this, *r, maisDados);
        if (!maisDados) {
            m_interrompido = true;
            return;
        }
    }
    // Reports the bytes read since the last full step of 1000 lines, so the total reaches the end
    // of the file.
    if (m_progresso)
        m_progresso->IncProgressoTotal(QString(), leitor.BytesLidos() - bytesAnteriores);
}
